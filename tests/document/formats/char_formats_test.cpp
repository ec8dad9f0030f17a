/*
 * Checks the pools of character formats, fonts and character styles, and how a change to a style
 * spreads through them. Formats are interned and referred to by index; a style names its format by
 * index, and a format names its style the same way. Redefining a style therefore has to update
 * formats used by text as well as styles based on it. Change requests mark unset fields with
 * special values and unset attribute groups with bits in the mixed field. Many expected indexes
 * follow from the order in which records were added.
 */
#include "document/formats/char_formats.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/drawing/font_list.h"
#include "tests/support/document_fixture.h"

namespace {

// The size must stay above zero in pooled formats, because zero and negative sizes mark a record
// as free.
CharFormat Plain(int16_t size = kTenPointSize) {
    CharFormat f = {};
    f.size = size;
    f.attributes = kAttrWeightNormal;
    f.scale = f.width = 50;
    return f;
}

TEST(CharFormatPool, EqualFormatsShareOneRecordWhateverTheirCacheFields) {
    FormatPoolDocument doc;
    CharFormat a = Plain();
    EXPECT_EQ(InternCharFormat(doc.get(), &a, 0), 0);
    CharFormat b = Plain(200);
    EXPECT_EQ(InternCharFormat(doc.get(), &b, 0), 1);
    // These three fields take no part in the comparison, so the format is still found at index 0.
    // The third argument of the calls varies between 0, 1 and -5 without changing the index
    // either.
    a.mixed = 0x1F;
    a.fontSlot = 9;
    a.spare = 3;
    EXPECT_EQ(InternCharFormat(doc.get(), &a, 1), 0);
    EXPECT_EQ(InternCharFormat(doc.get(), &b, -5), 1);
    EXPECT_EQ(doc->charFormats.count, 2);
}

TEST(CharFormatPool, RaisedSizeCountsOnlyForOffsetText) {
    FormatPoolDocument doc;
    CharFormat a = Plain(), b = Plain();
    a.raisedSize = 30;
    b.raisedSize = 60;
    // With no offset, the raised sizes 30 and 60 do not count. Once both formats have the offset
    // 33 they do, and the formats get separate records.
    EXPECT_TRUE(CharFormatsEqual(&a, &b));
    a.offset = b.offset = 33;
    EXPECT_FALSE(CharFormatsEqual(&a, &b));
    EXPECT_NE(InternCharFormat(doc.get(), &a, 0), InternCharFormat(doc.get(), &b, 0));
}

TEST(CharFormatPool, FirstFreeRecordIsReusedBeforeGrowing) {
    FormatPoolDocument doc;
    // Sizes 100 to 104 land at indexes 0 to 4, so record 2 is the one with size 102.
    for (int16_t size = 100; size < 105; ++size) {
        CharFormat f = Plain(size);
        InternCharFormat(doc.get(), &f, 0);
    }
    doc->charFormats.records[2].size = -102;  // marked free by the file code
    // Zero is a free mark as well as a negative size. Records 2 and 3 are thus both free, and the
    // lower one is taken first.
    doc->charFormats.records[3].size = 0;
    CharFormat fresh = Plain(300);
    EXPECT_EQ(InternCharFormat(doc.get(), &fresh, 0), 2);
    EXPECT_EQ(InternCharFormat(doc.get(), &fresh, 0), 2);
    CharFormat again = Plain(102);  // equals the marked record's magnitude only
    EXPECT_EQ(InternCharFormat(doc.get(), &again, 0), 3);
    // Both new formats went into freed slots, so the count is still the original five.
    EXPECT_EQ(doc->charFormats.count, 5);
}

TEST(CharFormatPool, FullPoolFailsWithMinusOne) {
    FormatPoolDocument doc;
    int last = 0;
    // Sizes 1 to 2720 are all different and fill indexes 0 to 2719. The sizes start at 1 because a
    // size of 0 would leave its record free.
    for (int i = 0; i < 2720; ++i) {
        CharFormat f = Plain(static_cast<int16_t>(1 + i));
        last = InternCharFormat(doc.get(), &f, 0);
    }
    EXPECT_EQ(last, 2719);
    CharFormat one_more = Plain(5000);
    EXPECT_EQ(InternCharFormat(doc.get(), &one_more, 0), -1);
    // A full pool still answers for formats it already holds: size 1500 was added as number 1499,
    // counting from 0.
    CharFormat existing = Plain(1500);
    EXPECT_EQ(InternCharFormat(doc.get(), &existing, 0), 1499);
}

TEST(CharFormatPool, IndexFollowsATableReplacedFromOutside) {
    FormatPoolDocument doc;
    CharFormat a = Plain(), b = Plain(200);
    InternCharFormat(doc.get(), &a, 0);
    InternCharFormat(doc.get(), &b, 0);
    // A loader writes a record in place and shrinks the table.
    doc->charFormats.records[0] = b;
    doc->charFormats.count = 1;
    // An index remembered from before would be 1, which now lies past the count of 1. The lookup
    // has to notice that the table changed without a pool call and find b at 0.
    EXPECT_EQ(InternCharFormat(doc.get(), &b, 0), 0);
}

TEST(CharFormatChange, MergeTakesOnlySetFieldsAndGroups) {
    FormatPoolDocument doc;
    CharFormat base = Plain();
    base.attributes = kAttrWeightNormal | kAttrItalic;
    base.colour = 3;
    int index = InternCharFormat(doc.get(), &base, 0);
    CharFormat change;
    // Leaves the fields unset and the attribute groups marked as mixed. A caller that sets an
    // attribute must also clear the bit of its group, as done for the weight below, or the merge
    // passes over it.
    InitCharFormatUnset(&change);
    change.size = 240;
    change.attributes = kAttrWeightBold;  // italic group left unset
    change.mixed &= ~1u;                  // weight group set
    int merged = MergeCharFormatChange(doc.get(), &change, index);
    // The merge gives a new record and does not write into the base record, which other text may
    // share.
    ASSERT_GT(merged, index);
    const CharFormat& m = doc->charFormats.records[merged];
    EXPECT_EQ(m.size, 240);
    EXPECT_EQ(m.colour, 3);
    // Bold comes from the request, while italic is kept from the base because its group stayed
    // marked as unset.
    EXPECT_EQ(m.attributes, kAttrWeightBold | kAttrItalic);
    EXPECT_EQ(m.offset, 0);
}

TEST(CharFormatChange, SummaryUnsetsWhatDiffers) {
    CharFormat summary = Plain(), other = Plain(300);
    other.attributes = kAttrWeightBold;
    other.language = 4;
    // The reverse of a merge: the summary keeps what both formats share, and a bit in mixed marks
    // an attribute group on which they differ.
    MarkCharFormatDifferences(&other, &summary);
    EXPECT_EQ(summary.size, kUnsetWord);
    EXPECT_EQ(summary.language, kUnsetByte);
    EXPECT_EQ(summary.font, 0);
    EXPECT_EQ(summary.mixed, 1u);  // weight group only
}

TEST(CharFormatDifference, SizeComparesInPointsScaledByPercent) {
    CharFormat parent = Plain(167), style = Plain(250);
    // 167 at 150 % is 250.5, not exactly the stored 250, so comparing raw sizes would report a
    // difference. A percent of 0 means no scaling, and then 167 and 250 do differ.
    EXPECT_EQ(CharFormatDifference(&style, &parent, 150) & kCharDiffSize, 0u);
    EXPECT_NE(CharFormatDifference(&style, &parent, 0) & kCharDiffSize, 0u);
    style.attributes |= kAttrHidden;
    // Size agrees at this percent, so hidden is the one difference left.
    EXPECT_EQ(CharFormatDifference(&style, &parent, 150), kCharDiffHidden);
}

TEST(FontPool, NamesMatchWithoutCaseAndFreeEntriesAreReused) {
    FormatPoolDocument doc;
    FontEntry system[2] = {};
    std::strcpy(system[0].name, "Arial");
    system[0].family = 2 | kFontFromSystemList;
    system[0].charset = 0;
    std::strcpy(system[1].name, "Times New Roman");
    system[1].family = 1;
    system[1].charset = 7;
    // The application's font list is shared by the whole program and here points at a local array,
    // so it has to be reset before the test returns.
    TheAppFontList() = {system, 2};
    EXPECT_EQ(InternFontName(doc.get(), "Times New Roman"), 0);
    // The charset is copied from the system list entry of that name; the caller passes nothing but
    // the name.
    EXPECT_EQ(doc->fonts.records[0].charset, 7);
    EXPECT_EQ(InternFontName(doc.get(), "times new roman"), 0);
    EXPECT_EQ(InternFontName(doc.get(), "ARIAL"), 1);
    EXPECT_STREQ(doc->fonts.records[1].name, "Arial");  // the list's spelling
    EXPECT_EQ(doc->fonts.records[1].family, 2 | kFontFromSystemList);
    // An empty name adds no font and gives index 0.
    EXPECT_EQ(InternFontName(doc.get(), ""), 0);
    // The free mark is a bit in the family field. Slot 1 is reused for a font missing from the
    // system list, so its family ends as 0 with nothing left over from Arial.
    doc->fonts.records[1].family |= kFontFree;
    EXPECT_EQ(InternFontName(doc.get(), "Courier"), 1);
    EXPECT_STREQ(doc->fonts.records[1].name, "Courier");
    EXPECT_EQ(doc->fonts.records[1].family, 0);
    TheAppFontList() = {};
}

TEST(FontPool, LongNameIsKeptToTwentyEightCharactersAndFoundAgain) {
    FormatPoolDocument doc;
    // The name has 41 characters. The search has to allow for the cut to 28, or the second call
    // would miss the stored name and add it again.
    const char* longName = "An Extremely Long Font Family Name Indeed";
    int first = InternFontName(doc.get(), longName);
    EXPECT_EQ(std::strlen(doc->fonts.records[first].name), 28u);
    EXPECT_EQ(InternFontName(doc.get(), longName), first);
    EXPECT_EQ(doc->fonts.count, 1);
}

// A document that already has format 0 and the style "Normal" at index 0. The format is interned
// first because the zeroed style refers to format 0. Styles added by a test to a new document
// therefore start at index 1.
struct StyleDocument : FormatPoolDocument {
    StyleDocument() {
        CharFormat base = Plain();
        InternCharFormat(get(), &base, 0);
        CharStyle normal = {};
        std::strcpy(normal.name, "Normal");
        AddCharStyle(get(), &normal);
    }
    // Builds the style's format, interns it and then adds the style that refers to it. The format
    // is passed by value, so the style index written into it here does not reach the caller's
    // copy. Passing the name of an existing style redefines that style.
    int AddStyle(const char* name, int16_t basedOn, CharFormat format, uint16_t sizePercent = 0, uint16_t flags = 0) {
        format.style = static_cast<int16_t>(doc.charStyles.count);
        CharStyle style = {};
        std::strcpy(style.name, name);
        style.basedOn = basedOn;
        style.sizePercent = sizePercent;
        style.flags = flags;
        style.charFormat = static_cast<int16_t>(InternCharFormat(get(), &format, 0));
        return AddCharStyle(get(), &style);
    }
};

TEST(CharStyles, FindByPrefixAndBracketSuffix) {
    StyleDocument doc;
    doc.AddStyle("Emphasis", 0, Plain());
    doc.AddStyle("Arial", 0, Plain());
    struct {
        const char* name;
        // "Emph" finds "Emphasis" by prefix, and the bracketed part of "Arial [Style]" is left
        // out. "A[x" gives 0 like the empty name, not 2 as the prefix "A" would.
        int expected;
    } cases[] = {{"Emphasis", 1}, {"Emph", 1}, {"Arial [Style]", 2}, {"", 0}, {"A[x", 0}, {"Zed", -1}, {"Normal", 0}};
    for (const auto& c : cases) EXPECT_EQ(FindCharStyle(doc.get(), c.name), c.expected) << c.name;
    doc->charStyles.records[0].flags |= kStyleDeleted;
    // Deleted styles are passed over, so the empty name now gives the next style, at index 1.
    EXPECT_EQ(FindCharStyle(doc.get(), ""), 1);
}

TEST(CharStyles, DeletedSlotIsReusedForANewStyle) {
    StyleDocument doc;
    doc.AddStyle("One", 0, Plain());
    doc.AddStyle("Two", 0, Plain());
    doc->charStyles.records[1].flags = kStyleDeleted | kStyleDeletedMark;
    // The new style takes the deleted slot 1 instead of being appended at 3.
    EXPECT_EQ(doc.AddStyle("Three", 0, Plain()), 1);
    EXPECT_STREQ(doc->charStyles.records[1].name, "Three");
}

TEST(CharStyles, RedefinitionReachesFormatsInUseAndDerivedStyles) {
    StyleDocument doc;
    CharFormat parent = Plain(167);
    int p = doc.AddStyle("Parent", 0, parent);
    CharFormat child = Plain(250);
    child.attributes = kAttrWeightBold;
    child.style = 0;
    int c = doc.AddStyle("Child", static_cast<int16_t>(p), child, 150);
    // The child's 250 matches 167 at 150 %, so size is not recorded as a difference and will
    // follow the parent. Bold is recorded and will be kept.
    EXPECT_EQ(doc->charStyles.records[c].differences, kCharDiffWeight);
    // Text uses the parent's style with its own colour.
    CharFormat inText = parent;
    inText.style = static_cast<int16_t>(p);
    inText.colour = 5;
    int used = InternCharFormat(doc.get(), &inText, 0);

    CharFormat redefined = Plain(200);
    redefined.style = static_cast<int16_t>(p);
    redefined.colour = 2;
    // The name already exists, so this redefines the parent and carries the change into the pool
    // and the derived styles.
    doc.AddStyle("Parent", 0, redefined);

    // The text's size equalled the old parent size of 167, so it follows to 200 in the same
    // record. Its colour 5 was its own and stays.
    EXPECT_EQ(doc->charFormats.records[used].size, 200);
    EXPECT_EQ(doc->charFormats.records[used].colour, 5);  // set differently: kept
    // The child's format is reached through the style again, as the redefinition may have given it
    // another record.
    const CharFormat& childNow = doc->charFormats.records[doc->charStyles.records[c].charFormat];
    // The new size is the parent's 200 at 150 %, and the colour comes from the parent because the
    // child had set none of its own.
    EXPECT_EQ(childNow.size, 300);
    EXPECT_EQ(childNow.colour, 2);
    EXPECT_EQ(childNow.attributes, kAttrWeightBold);
    // No style may still carry the propagating mark once the redefinition is done.
    for (int i = 0; i < doc->charStyles.count; ++i) EXPECT_EQ(doc->charStyles.records[i].flags & kStylePropagating, 0);
}

// A derived size past 16 bits, or rounded down to 0, would read as the free
// mark of the pool and the record would be overwritten by the next intern.
TEST(CharStyles, InheritedSizeStaysAValidSize) {
    const struct {
        int16_t parentSize;
        uint16_t percent;
        int16_t expected;
    } cases[] = {{200, 150, 300}, {167, 0, 167}, {20000, 300, 32767}, {30000, 65535, 32767}, {1, 1, 1}};
    for (const auto& c : cases) {
        CharFormat parent = Plain(c.parentSize), derived = Plain(100);
        InheritCharFormat(&parent, &derived, 0, c.percent);
        EXPECT_EQ(derived.size, c.expected) << c.parentSize << " at " << c.percent << " %";
    }
}

// Indexes of styles and formats can come from a damaged file: they are
// refused instead of read past the pool.
TEST(CharStyles, DamagedIndexesAreRefused) {
    StyleDocument doc;
    int p = doc.AddStyle("Parent", 0, Plain(167));
    int c = doc.AddStyle("Child", static_cast<int16_t>(p), Plain(200));
    doc->charStyles.records[c].charFormat = 999;
    CharFormat change;
    InitCharFormatUnset(&change);
    // The pool's count is itself the first index outside it.
    for (int index : {-1, doc->charFormats.count, 32767})
        EXPECT_EQ(MergeCharFormatChange(doc.get(), &change, index), -1) << index;
    CharFormat bigger = Plain(300);
    EXPECT_EQ(PropagateCharStyleChange(doc.get(), doc->charStyles.count, &bigger), 0);
    EXPECT_EQ(PropagateCharStyleChange(doc.get(), -1, &bigger), 0);
    EXPECT_EQ(PropagateCharStyleChange(doc.get(), p, &bigger), 1) << "the damaged child is passed over";
    EXPECT_EQ(doc->charStyles.records[c].charFormat, 999);

    CharStyle damaged = doc->charStyles.records[p];
    // The style keeps its place under its name, but index -3 leads to no format to compare, so no
    // differences are recorded.
    damaged.charFormat = -3;
    EXPECT_EQ(AddCharStyle(doc.get(), &damaged), p);
    EXPECT_EQ(doc->charStyles.records[p].differences, 0u);
}

TEST(CharStyles, KeepTextFlagReplacesOnlyTheStyle) {
    StyleDocument doc;
    int p = doc.AddStyle("Parent", 0, Plain(167));
    CharFormat inText = Plain(167);
    inText.style = static_cast<int16_t>(p);
    int used = InternCharFormat(doc.get(), &inText, 0);
    // The same redefinition without this flag would carry the new size into the text's record.
    // With it, the text stays at 167 and the style alone moves to a format of size 400.
    doc.AddStyle("Parent", 0, Plain(400), 0, kCharStyleKeepText);
    EXPECT_EQ(doc->charFormats.records[used].size, 167);
    EXPECT_EQ(doc->charFormats.records[doc->charStyles.records[p].charFormat].size, 400);
}

}  // namespace
