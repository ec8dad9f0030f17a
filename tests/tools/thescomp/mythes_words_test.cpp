/*
 * Runs a table of thesaurus entries through MythesSynonym and compares each result with the
 * expected word; an antonym gives an empty string.
 */
#include "mythes_words.h"

#include <gtest/gtest.h>

TEST(MythesWords, MarksAfterAWordGoAndAntonymsAreLeftOut) {
    const struct {
        const char* word;
        const char* synonym;
    } cases[] = {
        {"blessed (similar term)", "blessed"},
        {"well-chosen", "well-chosen"},
        {"Geldinstitut (Oberbegriff)", "Geldinstitut"},
        {"abhauen (ugs., fig.)", "abhauen"},
        {"stehen (auf) (ugs.)", "stehen"},
        {"unhappy (antonym)", ""},
        // Parentheses that are part of the word, or all of it, stay.
        {"(sich) freuen", "(sich) freuen"},
        {"A(1)", "A(1)"},
        {"(...)", "(...)"},
        {"", ""},
    };
    // The entry is printed on failure, because the loop shares one source position.
    for (const auto& c : cases) EXPECT_EQ(MythesSynonym(c.word), c.synonym) << c.word;
}
