/*
 * Checks that DeriveReformPairs links words of an old spelling list to the words of a new list
 * that a regular spelling change turns them into. Each test passes two small lists and compares
 * the whole result, so the order of the pairs and of the forms within a pair counts too.
 */
#include "reform_pairs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Each regular change pairs an old-only word with a new-only one; words both
// lists hold, and changes that lead to no word of the new list only, give none.
TEST(ReformPairs, OldOnlyWordsPairWithTheirRegularlyChangedForms) {
    // The literal for the word with a final e is split because a hex escape takes in every hex
    // digit that follows, and e is one.
    const std::vector<std::string> oldWords = {"da\xC3\x9F",
                                               "Schiffahrt",
                                               "Tip",
                                               "rauh",
                                               "Stengel",
                                               "Abflu\xC3\x9F",
                                               "Stra\xC3\x9F"
                                               "e",
                                               "Haus",
                                               "Gemse",
                                               "Kuß"};
    // Gaemse is spelt with ae, not with the umlaut, so Gemse finds no partner; the last old word
    // has no counterpart here either.
    const std::vector<std::string> newWords = {"dass",
                                               "Schifffahrt",
                                               "Tipp",
                                               "rau",
                                               "St\xC3\xA4ngel",
                                               "Abfluss",
                                               "Stra\xC3\x9F"
                                               "e",
                                               "Haus",
                                               "Gaemse"};
    // The pairs come in byte order of the old word, not in input order, so capitals stand before
    // small letters.
    const Pairs expected = {
        {"Abflu\xC3\x9F", {"Abfluss"}},  {"Schiffahrt", {"Schifffahrt"}},
        {"Stengel", {"St\xC3\xA4ngel"}}, {"Tip", {"Tipp"}},
        {"da\xC3\x9F", {"dass"}},        {"rauh", {"rau"}},
    };
    EXPECT_EQ(DeriveReformPairs(oldWords, newWords), expected);
}

// A word with two sharp s changes each of them, or both.
TEST(ReformPairs, EverySharpSMayChange) {
    const Pairs pairs = DeriveReformPairs({"Flu\xC3\x9F"
                                           "pa\xC3\x9F"},
                                          {"Flusspass",
                                           "Flu\xC3\x9F"
                                           "pass"});
    // Changing only the first sharp s would give a third form, but the new list lacks it, so it is
    // not expected.
    const Pairs expected = {
        {"Flu\xC3\x9F"
         "pa\xC3\x9F",
         {"Flusspass",
          "Flu\xC3\x9F"
          "pass"}}};
    EXPECT_EQ(pairs, expected);
}

}  // namespace
