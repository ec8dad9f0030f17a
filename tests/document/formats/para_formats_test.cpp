/*
 * Checks that equal paragraph formats share one pool record, and that redefining a paragraph style
 * reaches the records and derived styles that depend on it. The tests work straight on a
 * document's pools: they intern a format, keep the returned index, redefine a style under the same
 * name and read the result back from the pools. ParaStyleDocument first puts character format 0
 * and the style "Normal" in place, because later styles are based on style 0. Expected indexes
 * follow from the order of the calls within a test, so adding a request in the middle shifts the
 * ones after it.
 */
#include "document/formats/para_formats.h"

#include <gtest/gtest.h>

#include <cstring>

#include "document/formats/char_formats.h"
#include "tests/support/document_fixture.h"

namespace {

// Fields not set here stay zero, so the format names character format 0 and paragraph style 0
// until a caller changes that.
ParaFormat Body() {
    ParaFormat f = {};
    f.lineSpacing = 100;
    f.flags = kParaHyphenLevel1;
    return f;
}

TEST(ParaFormatPool, InternsByteWiseAndReusesMarkedRecords) {
    FormatPoolDocument doc;
    ParaFormat a = Body();
    EXPECT_EQ(InternParagraphFormat(doc.get(), &a, 0), 0);
    ParaFormat b = a;
    b.mixed = 1;  // requests must clear mixed: it is compared
    EXPECT_EQ(InternParagraphFormat(doc.get(), &b, 0), 1);
    ParaFormat c = a;
    c.leftIndent = 300;
    EXPECT_EQ(InternParagraphFormat(doc.get(), &c, 0), 2);
    // The file code marks records 1 and 2 while saving; an equal request takes
    // its record back, a new one takes the first marked slot.
    doc->paraFormats.records[1].flags |= kParaFormatFree;
    doc->paraFormats.records[2].flags |= kParaFormatFree;
    // Slot 1 is free too and comes first, yet the equal record 2 wins. The comparison must
    // therefore disregard the free mark, which c does not carry.
    EXPECT_EQ(InternParagraphFormat(doc.get(), &c, 0), 2);
    EXPECT_EQ(doc->paraFormats.records[2].flags & kParaFormatFree, 0);
    ParaFormat d = a;
    d.spaceAfter = 100;
    EXPECT_EQ(InternParagraphFormat(doc.get(), &d, 0), 1);
    EXPECT_EQ(doc->paraFormats.count, 3);
}

TEST(ParaFormatDifference, WordsGroupsAndOutlineLevel) {
    ParaFormat a = Body(), b = Body();
    b.rightIndent = 5;
    // The 2 lies in the alignment bits of flags and is reported as a single difference, apart from
    // the keep-together bit.
    b.flags |= kParaKeepTogether | 2;
    b.outlineLevel = 3;
    EXPECT_EQ(ParagraphFormatDifference(&a, &b),
              kParaDiffRightIndent | kParaDiffKeepTogether | kParaDiffAlign | kParaDiffOutlineLevel);
}

struct ParaStyleDocument : FormatPoolDocument {
    // The character format goes in first because Body() names number 0. "Normal" enters an empty
    // pool as index 0, so its basedOn of 0 names itself.
    ParaStyleDocument() {
        CharFormat chars = {};
        chars.size = kTenPointSize;
        chars.scale = chars.width = 50;
        InternCharFormat(get(), &chars, 0);
        AddStyle("Normal", 0, Body());
    }
    // Adds a style, or redefines the one that has this name. The format must name its own style
    // before it is interned, so the index is worked out beforehand: the one found, or the current
    // count for a new style. With only "Normal" present, "Quote" gets 1.
    int AddStyle(const char* name, int16_t basedOn, ParaFormat format, uint16_t flags = 0) {
        int index = FindParaStyle(get(), name);
        format.paraStyle = static_cast<int16_t>(index >= 0 ? index : doc.paraStyles.count);
        ParaStyle style = {};
        std::strcpy(style.name, name);
        style.basedOn = basedOn;
        style.flags = flags;
        style.paraFormat = static_cast<int16_t>(InternParagraphFormat(get(), &format, 0));
        return AddParaStyle(get(), &style);
    }
};

TEST(ParaStyles, OverriddenIndentStaysWhileOtherFieldsFollow) {
    ParaStyleDocument doc;
    ParaFormat quote = Body();
    quote.leftIndent = 200;
    quote.rightIndent = 200;
    int q = doc.AddStyle("Quote", 0, quote);
    ParaFormat own = quote;
    own.paraStyle = static_cast<int16_t>(q);
    own.leftIndent = 500;  // the paragraph's own left indent
    int used = InternParagraphFormat(doc.get(), &own, 0);

    ParaFormat redefined = quote;
    redefined.leftIndent = 400;
    redefined.rightIndent = 100;
    // The paragraph's format differed from the old style in its left indent alone (500 against
    // 200), so that stays, while the right indent follows from 200 to 100. The record is changed
    // in place and keeps its index.
    doc.AddStyle("Quote", 0, redefined);
    EXPECT_EQ(doc->paraFormats.records[used].leftIndent, 500);
    EXPECT_EQ(doc->paraFormats.records[used].rightIndent, 100);
}

TEST(ParaStyles, DerivedStyleInheritsUnlessItDiffers) {
    ParaStyleDocument doc;
    ParaFormat parent = Body();
    int p = doc.AddStyle("Parent", 0, parent);
    ParaFormat child = parent;
    child.spaceBefore = 120;
    int c = doc.AddStyle("Child", static_cast<int16_t>(p), child);
    // The style bit is set as well, because the child's format names the child and the parent's
    // names the parent.
    EXPECT_EQ(doc->paraStyles.records[c].differences, kParaDiffSpaceBefore | kParaDiffStyle);
    ParaFormat redefined = parent;
    redefined.spaceBefore = 60;
    redefined.firstIndent = 240;
    doc.AddStyle("Parent", 0, redefined);
    // Looked up after the redefinition, so the check holds whether the child's record was changed
    // or replaced.
    const ParaFormat& now = doc->paraFormats.records[doc->paraStyles.records[c].paraFormat];
    EXPECT_EQ(now.spaceBefore, 120);
    EXPECT_EQ(now.firstIndent, 240);
    EXPECT_EQ(now.paraStyle, c);
}

TEST(ParaStyles, KeepTextRequestChangesOnlyTheStyle) {
    ParaStyleDocument doc;
    int s = doc.AddStyle("Plain", 0, Body());
    ParaFormat inUse = Body();
    inUse.paraStyle = static_cast<int16_t>(s);
    // Without this difference the request would equal the style's own format and share its record,
    // and the two could not be told apart below.
    inUse.spaceAfter = 7;
    int used = InternParagraphFormat(doc.get(), &inUse, 0);
    ParaFormat redefined = Body();
    redefined.lineSpacing = 150;
    // The flag is a request for this one call: text in use keeps line spacing 100, the style
    // itself gets 150, and the flag is not stored with the style.
    doc.AddStyle("Plain", 0, redefined, kParaStyleKeepText);
    EXPECT_EQ(doc->paraFormats.records[used].lineSpacing, 100);
    EXPECT_EQ(doc->paraStyles.records[s].flags & kParaStyleKeepText, 0);
    EXPECT_EQ(doc->paraFormats.records[doc->paraStyles.records[s].paraFormat].lineSpacing, 150);
}

TEST(ParaStyles, DamagedIndexesAreRefused) {
    ParaStyleDocument doc;
    int p = doc.AddStyle("Parent", 0, Body());
    int c = doc.AddStyle("Child", static_cast<int16_t>(p), Body());
    doc->paraStyles.records[c].paraFormat = 999;
    ParaFormat wider = Body();
    wider.leftIndent = 300;
    // The count is the first index past the end, so this and the negative index name no style and
    // nothing is propagated.
    EXPECT_EQ(PropagateParaStyleChange(doc.get(), doc->paraStyles.count, &wider), 0);
    EXPECT_EQ(PropagateParaStyleChange(doc.get(), -2, &wider), 0);
    EXPECT_EQ(PropagateParaStyleChange(doc.get(), p, &wider), 1) << "the damaged child is passed over";
    EXPECT_EQ(doc->paraStyles.records[c].paraFormat, 999);

    ParaStyle damaged = doc->paraStyles.records[p];
    damaged.paraFormat = -1;
    // The name is known, so the style is stored in its old place even with a format of -1. With no
    // format to compare, its differences become 0.
    EXPECT_EQ(AddParaStyle(doc.get(), &damaged), p);
    EXPECT_EQ(doc->paraStyles.records[p].differences, 0u);
    ParaStyle child = doc->paraStyles.records[c];
    child.basedOn = static_cast<int16_t>(p);
    // The child's own format is valid here, so the zero differences below come from the parent's
    // damaged one.
    child.paraFormat = 0;
    doc->paraStyles.records[p].paraFormat = -7;  // a parent whose format is damaged
    EXPECT_EQ(AddParaStyle(doc.get(), &child), c);
    EXPECT_EQ(doc->paraStyles.records[c].differences, 0u);
}

TEST(ParaStyles, NamesAreExactAndDeletedStylesAreNotReused) {
    ParaStyleDocument doc;
    int a = doc.AddStyle("Heading", 0, Body());
    EXPECT_EQ(FindParaStyle(doc.get(), "heading"), -1);
    EXPECT_EQ(FindParaStyle(doc.get(), "Head"), -1);
    doc->paraStyles.records[a].flags |= kStyleDeleted;
    EXPECT_EQ(doc.AddStyle("Other", 0, Body()), a + 1);
}

TEST(DropInitials, OffRecordsAreEqualWhateverTheirDistances) {
    FormatPoolDocument doc;
    CharFormat chars = {};
    chars.size = kTenPointSize;
    InternCharFormat(doc.get(), &chars, 0);
    ASSERT_EQ(AddDefaultParagraphBaseFormat(doc.get()), 1);
    EXPECT_EQ(doc->charFormats.records[doc->dropCaps.records[0].charFormat].size, 400);
    ParagraphBaseFormat off = {};
    off.before = 99;
    off.zero = 5;
    // Both distances differ from record 0, but without kDropInitialOn they do not count. Once the
    // flag is set, a changed depth is enough for a new record.
    EXPECT_EQ(InternDropInitial(doc.get(), &off), 0);
    ParagraphBaseFormat on = off;
    on.flags = kDropInitialOn;
    EXPECT_EQ(InternDropInitial(doc.get(), &on), 1);
    on.depth = 3;
    EXPECT_EQ(InternDropInitial(doc.get(), &on), 2);
}

}  // namespace
