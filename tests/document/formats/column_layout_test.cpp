/*
 * Checks how column layouts are stored, compared and merged, and how the first paragraph of a
 * column region is found. Unlike pooled formats, equal layouts get separate records, and a
 * released record is marked free and handed out again. A summary of two layouts marks what differs
 * as unset or mixed, and merging it into another layout leaves those parts untouched.
 */
#include <gtest/gtest.h>

#include "document/formats/column_layout.h"
#include "document/model/paragraph.h"
#include "tests/support/test_document.h"

namespace {

// Builds a layout that differs from others just in its arguments; the default height keeps height
// out of comparisons that do not set it.
ColumnLayout Layout(uint16_t columns, uint16_t spacing, uint16_t flags = 0, uint16_t height = 10800) {
    ColumnLayout layout{};
    layout.flags = flags;
    layout.columnCount = columns;
    layout.spacing = spacing;
    layout.height = height;
    InitBorders(&layout.separator, 1);
    return layout;
}

}  // namespace

TEST(ColumnLayouts, RecordsAreNeverSharedAndFreedSlotsAreReused) {
    TestDocument doc;
    const ColumnLayout two = Layout(2, 283);
    const int a = AddColumnLayout(doc.get(), &two);
    const int b = AddColumnLayout(doc.get(), &two);
    // Index 0 belongs to the layout the document already has, so added layouts come after it.
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    ReleaseColumnLayout(doc.get(), 0);  // layout 0 is never released
    EXPECT_FALSE(doc->columnLayouts.records[0].flags & kColumnLayoutFree);
    ReleaseColumnLayout(doc.get(), a);
    // The request itself carries the free flag. It has to be cleared on storing, or the slot would
    // look unused and be given away again.
    ColumnLayout freed = Layout(3, 100, kColumnLayoutFree);
    EXPECT_EQ(AddColumnLayout(doc.get(), &freed), a);
    EXPECT_EQ(doc->columnLayouts.records[a].columnCount, 3);
    EXPECT_FALSE(doc->columnLayouts.records[a].flags & kColumnLayoutFree);
}

TEST(ColumnLayouts, SummaryAndMergeOfRequests) {
    ColumnLayout summary = Layout(2, 283, kColumnsNewPage);
    const ColumnLayout other = Layout(2, 400, 0);
    EXPECT_NE(MarkColumnLayoutDifferences(&other, &summary), 0);
    EXPECT_EQ(summary.columnCount, 2);
    EXPECT_EQ(summary.spacing, 0x8000);
    // New-page is set in one layout and clear in the other, hence mixed. Balanced is clear in
    // both, so it counts as a definite "off" and clears that bit in the merge below.
    EXPECT_TRUE(summary.flags & kColumnsNewPageMixed);
    EXPECT_FALSE(summary.flags & kColumnsBalancedMixed);

    // The mixed and unset parts of a request leave the target alone.
    ColumnLayout target = Layout(1, 100, kColumnsNewPage | kColumnsBalanced);
    MergeColumnLayout(&summary, &target);
    EXPECT_EQ(target.columnCount, 2);
    EXPECT_EQ(target.spacing, 100);
    EXPECT_EQ(target.flags, kColumnsNewPage);  // balanced bit taken, new-page bit kept
}

TEST(ColumnLayouts, EqualityIgnoresHeightWhileBalanced) {
    const ColumnLayout balancedA = Layout(2, 283, kColumnsBalanced, 100);
    const ColumnLayout balancedB = Layout(2, 283, kColumnsBalanced, 900);
    const ColumnLayout fixedA = Layout(2, 283, 0, 100), fixedB = Layout(2, 283, 0, 900);
    // Differs in spacing alone, to show that balancing takes just the height out of the
    // comparison.
    const ColumnLayout wider = Layout(2, 300, kColumnsBalanced, 100);
    EXPECT_TRUE(ColumnLayoutsEqual(&balancedA, &balancedB));
    EXPECT_FALSE(ColumnLayoutsEqual(&fixedA, &fixedB));
    EXPECT_FALSE(ColumnLayoutsEqual(&balancedA, &wider));
    EXPECT_FALSE(ColumnLayoutsEqual(&balancedA, &fixedA));
}

TEST(ColumnLayouts, RegionStartFollowsPreviousLinks) {
    TestDocument doc;
    Paragraph* p[4];
    for (auto& q : p) q = AllocParagraph(doc.get(), 0, 1);
    for (int i = 0; i < 3; ++i) p[i]->next = p[i + 1], p[i + 1]->previous = p[i];
    // With no start marked on the way back, the walk ends at the first paragraph of the chain.
    EXPECT_EQ(RegionStartParagraph(p[3]), p[0]);
    p[1]->flags |= kParaColumnRegion;
    EXPECT_EQ(RegionStartParagraph(p[3]), p[1]);
    // A marked paragraph is its own region start; the walk tests it before going back.
    EXPECT_EQ(RegionStartParagraph(p[1]), p[1]);
    p[2]->flags |= kParaSectionStart;
    // A section start ends the walk too, and the nearest mark wins: p[2] is reached before p[1].
    EXPECT_EQ(RegionStartParagraph(p[3]), p[2]);
    p[1]->flags &= ~kParaColumnRegion;  // owned layouts would be released
    p[2]->flags &= ~kParaSectionStart;
    FreeParagraphChain(doc.get(), p[0]);
}
