/*
 * Checks how a document's border sets, cell borders and numbering formats are pooled, and how
 * shadings are compared. A test interns records into a new document and reads the index that comes
 * back: an old index means the record was shared, the next one that it was appended, and a lower
 * one that a free slot was reused. The expected indexes therefore depend on the order of the
 * intern calls. Change requests start with their fields unset, are merged into a pooled record by
 * index, and the result is interned again; the difference functions go the other way and unset
 * what two records disagree on.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "document/formats/borders.h"
#include "document/formats/numbering.h"
#include "tests/support/document_fixture.h"

namespace {

// Baseline with no border drawn. The distances of 50 and the box width of 2 are values the merge
// test expects to find again in fields its request leaves unset.
BorderSet EmptySet() {
    BorderSet set = {};
    InitBorders(&set.between, 5);
    for (int16_t& d : set.distances) d = 50;
    InitShading(&set.shading);
    set.boxWidth = 2;
    return set;
}

TEST(BorderSets, DistancesMatterOnlyWhenABorderIsDrawn) {
    FormatPoolDocument doc;
    BorderSet a = EmptySet();
    EXPECT_EQ(InternBorderSet(doc.get(), &a), 0);
    BorderSet b = a;
    b.distances[1] = 80;
    // The distances are 80 and 50, but no side is drawn in either set, so the difference does not
    // count and both share record 0.
    EXPECT_TRUE(BorderSetsMatch(&a, &b));
    EXPECT_EQ(InternBorderSet(doc.get(), &b), 0);
    b.top.kind = kBorderSingle;
    EXPECT_EQ(InternBorderSet(doc.get(), &b), 1);
    // Top is drawn in b and c, so the distance of 50 against 80 now separates them and c gets a
    // record of its own.
    BorderSet c = b;
    c.distances[1] = 50;
    EXPECT_EQ(InternBorderSet(doc.get(), &c), 2);
}

TEST(BorderSets, ChangeRequestMatchesWithWildcardsAndMergesSetFields) {
    FormatPoolDocument doc;
    BorderSet base = EmptySet();
    InternBorderSet(doc.get(), &base);
    BorderSet change;
    // Starts the request with unset fields, so the merge takes just the two left border fields and
    // the one distance assigned below.
    InitBorderSetChange(&change);
    change.left.kind = kBorderDouble;
    change.left.width = 30;
    change.distances[0] = 120;
    int index = ApplyBorderSetChange(doc.get(), 0, &change);
    ASSERT_EQ(index, 1);
    const BorderSet& r = doc->borderSets.records[1];
    EXPECT_EQ(r.left.kind, kBorderDouble);
    EXPECT_EQ(r.left.width, 30);
    EXPECT_EQ(r.left.gap, kBorderDefaultWidth);
    EXPECT_EQ(r.distances[0], 120);
    EXPECT_EQ(r.distances[1], 50);
    EXPECT_EQ(r.boxWidth, 2);
    // The request itself matches the record it produced.
    EXPECT_TRUE(BorderSetsMatch(&r, &change));
    // Merging the request into its own result changes nothing, so interning finds record 1 again
    // instead of appending record 2.
    EXPECT_EQ(ApplyBorderSetChange(doc.get(), 1, &change), 1);
}

TEST(BorderSets, FreeMarkedRecordIsReused) {
    FormatPoolDocument doc;
    BorderSet a = EmptySet();
    InternBorderSet(doc.get(), &a);
    BorderSet b = a;
    b.bottom.kind = kBorderSingle;
    InternBorderSet(doc.get(), &b);
    // The free mark is one bit in options and leaves the record in place. The next new set must
    // take slot 1 rather than append at 2, and must clear the bit, or the slot would be handed out
    // again while in use.
    doc->borderSets.records[1].options |= kBorderSetFree;
    BorderSet c = a;
    c.right.kind = kBorderSingle;
    EXPECT_EQ(InternBorderSet(doc.get(), &c), 1);
    EXPECT_EQ(doc->borderSets.records[1].right.kind, kBorderSingle);
    EXPECT_EQ(doc->borderSets.records[1].options & kBorderSetFree, 0);
}

TEST(Shadings, TintMatchesWhateverTheBackground) {
    Shading a, b;
    InitShading(&a);
    InitShading(&b);
    // With pattern 1 the backgrounds may differ, while a different percent still separates the two
    // shadings.
    a.pattern = b.pattern = 1;
    a.foreground = b.foreground = 3;
    b.background = 12;
    EXPECT_TRUE(ShadingsMatch(&a, &b));
    b.percent = 50;
    EXPECT_FALSE(ShadingsMatch(&a, &b));
    a.pattern = b.pattern = 5;
    b.percent = 100;
    EXPECT_FALSE(ShadingsMatch(&a, &b));
    Shading unset;
    InitShadingUnset(&unset);
    EXPECT_TRUE(ShadingsMatch(&a, &unset));
}

TEST(BorderSummaries, DifferingFieldsBecomeUnset) {
    BorderSet summary = EmptySet();
    summary.top.kind = kBorderSingle;
    BorderSet other = summary;
    other.top.width = 40;
    other.distances[2] = 10;
    other.options = 1;
    // The second argument is the one changed: fields that differ from the first become unset, and
    // equal ones such as the top kind keep their value.
    MarkBorderSetDifferences(&other, &summary);
    // The cast is needed because the field is signed: 0x8000 is stored as -32768 and would not
    // compare equal to the plain constant 32768.
    EXPECT_EQ(summary.top.width, static_cast<int16_t>(0x8000));
    EXPECT_EQ(summary.top.kind, kBorderSingle);
    EXPECT_EQ(summary.distances[2], static_cast<int16_t>(0x8000));
    EXPECT_EQ(summary.options & kBorderSetOptionUnset, kBorderSetOptionUnset);
}

TEST(CellBorderPool, EqualSharedFreeSlotReused) {
    FormatPoolDocument doc;
    CellBorders a = {};
    InitCellBorders(&a);
    InitShading(&a.shading);
    EXPECT_EQ(InternCellBorders(doc.get(), &a), 0);
    CellBorders b = a;
    b.sides[2].kind = kBorderSingle;
    EXPECT_EQ(InternCellBorders(doc.get(), &b), 1);
    EXPECT_EQ(InternCellBorders(doc.get(), &b), 1);
    // Cell borders carry their free mark in a field of its own, not as a bit in the options as
    // border sets do.
    doc->cellBorders.records[1].free = 1;
    CellBorders c = a;
    c.sides[0].kind = kBorderDouble;
    EXPECT_EQ(InternCellBorders(doc.get(), &c), 1);
    EXPECT_EQ(doc->cellBorders.records[1].free, 0);
}

// Gives the formats equal contents apart from the kind, so differences in the pool results come
// from the kind or from a field the test changes afterwards.
NumberingFormat Kind(uint16_t kind) {
    NumberingFormat f = {};
    f.kind = kind;
    f.indent = 236;
    f.bullet = 43;
    f.start = 1;
    return f;
}

TEST(NumberingPool, NoneIsAlwaysZeroAndKindNineIsNeverShared) {
    FormatPoolDocument doc;
    NumberingFormat none = Kind(kNumberingNone);
    EXPECT_EQ(InternNumbering(doc.get(), &none), 0);
    // A changed indent does not make a second record when the kind is none; the answer stays index
    // 0.
    none.indent = 500;
    EXPECT_EQ(InternNumbering(doc.get(), &none), 0);
    NumberingFormat nine = Kind(9);
    // Two identical requests of kind 9 take records 1 and 2, whereas the kind 10 format below is
    // found again at 3.
    EXPECT_EQ(InternNumbering(doc.get(), &nine), 1);
    EXPECT_EQ(InternNumbering(doc.get(), &nine), 2);
    NumberingFormat numbered = Kind(10);
    std::strcpy(numbered.suffix, ".");
    EXPECT_EQ(InternNumbering(doc.get(), &numbered), 3);
    EXPECT_EQ(InternNumbering(doc.get(), &numbered), 3);
    // The free mark is a bit added to the kind itself. Slot 1 is then reused, although the next
    // index at the end would be 4.
    doc->numberings.records[1].kind |= kNumberingFree;
    NumberingFormat bullet = Kind(kNumberingBulletChar);
    EXPECT_EQ(InternNumbering(doc.get(), &bullet), 1);
}

TEST(NumberingChange, KindlessRequestKeepsTheKind) {
    FormatPoolDocument doc;
    NumberingFormat none = Kind(kNumberingNone);
    InternNumbering(doc.get(), &none);
    NumberingFormat bullet = Kind(kNumberingBulletChar);
    int b = InternNumbering(doc.get(), &bullet);
    NumberingFormat change;
    // The kind stays unset in this request, so the merged record must take both kind and bullet
    // from the record it is applied to.
    InitNumberingChange(&change);
    change.indent = 400;
    int changed = ApplyNumberingChange(doc.get(), b, &change);
    EXPECT_EQ(doc->numberings.records[changed].kind, kNumberingBulletChar);
    EXPECT_EQ(doc->numberings.records[changed].indent, 400);
    EXPECT_EQ(doc->numberings.records[changed].bullet, 43);
    NumberingFormat summary = doc->numberings.records[changed];
    MarkNumberingDifferences(&bullet, &summary);
    EXPECT_EQ(summary.indent, static_cast<int16_t>(0x8000));
    EXPECT_EQ(summary.kind, kNumberingBulletChar);
}

TEST(FormatChanges, IndexesOutsideThePoolAreRefused) {
    FormatPoolDocument doc;
    BorderSet set = EmptySet();
    ASSERT_EQ(InternBorderSet(doc.get(), &set), 0);
    NumberingFormat none = Kind(kNumberingNone);
    ASSERT_EQ(InternNumbering(doc.get(), &none), 0);
    BorderSet borderChange;
    InitBorderSetChange(&borderChange);
    NumberingFormat numberingChange;
    InitNumberingChange(&numberingChange);
    // The pools hold one record apiece, so 1 is the first index past the end; -1 and 4000 lie
    // further out on either side.
    for (int index : {-1, 1, 4000}) {
        EXPECT_EQ(ApplyBorderSetChange(doc.get(), index, &borderChange), -1) << index;
        EXPECT_EQ(ApplyNumberingChange(doc.get(), index, &numberingChange), -1) << index;
    }
    // A refused change must not leave a new record behind.
    EXPECT_EQ(doc->borderSets.count, 1);
    EXPECT_EQ(doc->numberings.count, 1);
}

}  // namespace
