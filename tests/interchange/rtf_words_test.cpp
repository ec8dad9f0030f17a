/*
 * Checks the RTF word list in the program resources against the constants that index it. Both
 * tests open the resources before building a WordList, whose constructor loads the list, and
 * compare the count before reading entries by index.
 */
#include <gtest/gtest.h>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "interchange/rtf_words.h"
#include "tests/support/program_resources.h"

namespace {

// Holds the loaded array for one test and frees it even when a failed ASSERT returns early.
struct WordList {
    WordList() { items = static_cast<char**>(LoadResBlock(nullptr, kListRtfWords, &count)); }
    ~WordList() { MemFree(items); }
    char** items = nullptr;
    int32_t count = 0;
};

TEST(RtfWordsTest, TheSortedWordsAscendIgnoringCase) {
    ASSERT_EQ(OpenProgramResources(), 1);
    WordList list;
    ASSERT_NE(list.items, nullptr);
    ASSERT_EQ(list.count, kRtfWordCount);
    // Only the leading sorted part is compared. The order is strict, so neighbours differing only
    // in case, which compare as 0, fail too.
    for (int i = 1; i < kRtfSortedWordCount; ++i)
        EXPECT_LT(StrCmpNoCase(list.items[i - 1], list.items[i]), 0) << list.items[i - 1] << " / " << list.items[i];
}

TEST(RtfWordsTest, NamedIndexesSpellTheirWords) {
    ASSERT_EQ(OpenProgramResources(), 1);
    WordList list;
    ASSERT_EQ(list.count, kRtfWordCount);
    const struct {
        int index;
        const char* word;
    } cases[] = {{kRtfIgnorable, "*"},
                 {kRtfB, "b"},
                 {kRtfFonttbl, "fonttbl"},
                 {kRtfPagebb, "pagebb"},
                 {kRtfYr, "yr"},
                 {kRtfContentsLevelSwitch, "\\o"},
                 {kRtfLang, "lang"},
                 {kRtfNestrow, "nestrow"},
                 {kRtfNonshppict, "nonshppict"},
                 {kRtfFacingp, "facingp"},
                 {kRtfPnseclvl, "pnseclvl"},
                 {kRtfTrpaddl, "trpaddl"},
                 {kRtfTrpaddb, "trpaddb"},
                 {kRtfHeadingNamePattern, "heading %d"}};
    // Unlike the order test, this comparison is case-sensitive.
    for (const auto& c : cases) EXPECT_STREQ(list.items[c.index], c.word);
}

}  // namespace
