// The page list of the print dialog read from its text and written back, the
// limits of that text, and the record range of merge printing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "formatdialogs/page_ranges.h"
#include "formatdialogs/print_dialogs.h"
#include "views/documents/printing.h"

namespace {

std::vector<std::pair<int, int>> Ranges(const PageRange* head) {
    std::vector<std::pair<int, int>> out;
    for (; head; head = head->next) out.emplace_back(head->first, head->last);
    return out;
}

TEST(PageRanges, TextIsReadInItsOrderAndWrittenBack) {
    struct Case {
        const char* text;
        std::vector<std::pair<int, int>> ranges;
        const char* shown;
    };
    const Case cases[] = {
        {"1,3-5", {{1, 1}, {3, 5}}, "1, 3-5, "},
        {"5-2", {{5, 5}}, "5, "},
        {"3-", {{3, 3}}, "3, "},
        {"-4", {{4, 4}}, "4, "},
        {"1-3-5", {{1, 3}, {5, 5}}, "1-3, 5, "},
        {"3-,5", {{3, 5}}, "3-5, "},
        // A blank after a number ends it: only control characters may stand before the dash.
        {"3 - 5", {{3, 3}, {5, 5}}, "3, 5, "},
        {"3\t-5", {{3, 5}}, "3-5, "},
        {"", {}, ""},
        {"pages", {}, ""},
        {"7 ff", {{7, 7}}, "7, "},
        // Digits beyond any page stop growing the number instead of overflowing it.
        {"99999999999", {{999999999, 999999999}}, "999999999, "},
    };
    for (const Case& c : cases) {
        PageRange* head = nullptr;
        ASSERT_EQ(ParsePageRanges(&head, c.text), 1) << c.text;
        EXPECT_EQ(Ranges(head), c.ranges) << c.text;
        char shown[kPageTextSize];
        FormatPageRanges(shown, sizeof shown, head);
        EXPECT_STREQ(shown, c.shown) << c.text;
        FreePageRanges(&head);
        EXPECT_EQ(head, nullptr);
    }
}

TEST(PageRanges, ATextBeyondTheFieldIsRefusedWholeAndTheOldListIsGone) {
    PageRange* head = nullptr;
    ASSERT_EQ(ParsePageRanges(&head, "1-2"), 1);
    std::string longest;
    while (longest.size() + 2 < kPageTextSize) longest += "1,";
    longest.resize(kPageTextSize - 1, '1');
    ASSERT_EQ(ParsePageRanges(&head, longest.c_str()), 1);
    EXPECT_EQ(Ranges(head).size(), (kPageTextSize - 2) / 2 + 1);
    EXPECT_EQ(ParsePageRanges(&head, (longest + "2").c_str()), 0) << "no part of a longer list is printed";
    EXPECT_EQ(head, nullptr);
}

TEST(PageRanges, WritingStopsAtTheEndOfTheBufferWithoutHalfARange) {
    PageRange third = {100, 200, nullptr};
    PageRange second = {10, 20, &third};
    PageRange first = {1, 1, &second};
    char shown[12];
    FormatPageRanges(shown, sizeof shown, &first);
    EXPECT_STREQ(shown, "1, 10-20, ");
}

TEST(MergeRanges, TheRangeLiesWithinTheRecordsOffered) {
    struct Case {
        int32_t first, last, count;
        bool valid;
    };
    // A data source with a header line offers one record less than its lines.
    const Case cases[] = {{1, 3, 3, true}, {1, 4, 3, false}, {3, 2, 5, false}, {0, 2, 5, false},
                          {2, 2, 2, true}, {1, 1, 0, false}, {1, 1, -1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsMergeRangeValid(c.first, c.last, c.count), c.valid) << c.first << "-" << c.last << "/" << c.count;
}

}  // namespace
