/*
 * Copies paragraphs, formats and styles from one document to another and checks that the copies
 * still mean the same there. Fonts, colours, formats and styles are named by indexes into pools
 * that each document has for itself, so a copy must translate them, in the format records as well
 * as in the codes within the text. The fixture fills the two documents differently, so that an
 * untranslated index shows up as a wrong name. The palette is shared state: SelectDocumentPalette
 * decides whose colours are added or looked up.
 */
#include "editing/text/paragraph_copy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/memory/allocator.h"
#include "document/formats/borders.h"
#include "document/formats/char_formats.h"
#include "document/formats/numbering.h"
#include "document/formats/palette.h"
#include "document/formats/para_formats.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/text_frames.h"
#include "editing/formatting/format_copy.h"
#include "editing/objects/text_frames.h"
#include "layout/layout.h"
#include "tests/support/inline_code_text.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_document.h"
#include "tests/support/test_flow.h"

namespace {

// Returns the new style's index. basedOn and next may name a style that is added later, as the
// test with two styles based on each other does.
int AddStyle(Document* document, const char* name, int paraFormat, int basedOn, int next) {
    ParaStyle style{};
    std::strcpy(style.name, name);
    style.paraFormat = static_cast<int16_t>(paraFormat);
    style.basedOn = static_cast<int16_t>(basedOn);
    style.nextStyle = static_cast<int16_t>(next);
    return AddParaStyle(document, &style);
}

// Two documents whose pools hold different things at the same indexes.
class ParagraphCopy : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(OpenProgramResources(), 1);
        ASSERT_EQ(LoadBuiltinPalette(), 1);
        // Refills the reserve if it counts as used, so that a test does not start without it.
        if (IsEmergencyReserveUsed()) {
            ASSERT_EQ(ReserveEmergencyMemory(0), 1);
        }
        // The order matters: font 1 is Arial in the source but Symbol in the target, so a font
        // index copied without mapping would give Symbol.
        InternFontName(source.get(), "Times New Roman");
        InternFontName(source.get(), "Arial");
        InternFontName(target.get(), "Courier New");
        InternFontName(target.get(), "Symbol");
        for (Document* d : {source.get(), target.get()}) {
            ASSERT_EQ(AddStyle(d, "Normal", 0, 0, 0), 0);
            // Index 0 of the numbering and border pools, as every document has.
            NumberingFormat none{};
            none.kind = kNumberingNone;
            ASSERT_EQ(InternNumbering(d, &none), 0);
            BorderSet borders{};
            ASSERT_EQ(InternBorderSet(d, &borders), 0);
        }
    }
    void TearDown() override {
        FreeDocumentColours(source.get());
        FreeDocumentColours(target.get());
        // The selection outlives the fixture's documents, so it is cleared here, before the
        // built-in palette goes.
        SelectDocumentPalette(nullptr);
        FreeBuiltinPalette();
    }
    // AddPaletteColor takes no document and adds to the selected palette, hence the selection
    // first, which stays in force afterwards. The result is one more than the index it returns;
    // that is the number colour fields and colour codes hold.
    int UserColour(Document* document, const char* name, uint8_t r) {
        SelectDocumentPalette(document);
        // Zeroed at full size, so the bytes after a short name are defined.
        char buffer[kPaletteNameSize] = {};
        std::strcpy(buffer, name);
        const uint8_t c[4] = {r, 0, 0, 0};
        return AddPaletteColor(kColourModelRgb, c, buffer) + 1;
    }
    // A character format of the source in Arial with a size and colour.
    int SourceChars(int16_t size, int16_t colour) {
        // A copy of record 0: fields not set below keep its values, and the pool's own record
        // stays unchanged.
        CharFormat chars = source->charFormats.records[0];
        chars.font = 1;
        chars.size = size;
        chars.colour = colour;
        return InternCharFormat(source.get(), &chars, 0);
    }
    const CharFormat& TargetChars(int index) { return target->charFormats.records[index]; }
    // The format gives a font index, which is then looked up in the target's own font pool.
    const char* TargetFont(int charFormat) { return target->fonts.records[TargetChars(charFormat).font].name; }
    TestDocument source, target;
};

TEST_F(ParagraphCopy, FormatsStylesFontsAndColoursAreMappedIntoTheTarget) {
    // Sky here and Grass in the target get the same number, so an unmapped colour would come out
    // as Grass.
    const int sky = UserColour(source.get(), "Sky", 200);
    UserColour(target.get(), "Grass", 10);  // the target's first own colour is another one
    const int defaultChars = SourceChars(240, static_cast<int16_t>(sky));
    ParaFormat quoteFormat = source->paraFormats.records[0];
    quoteFormat.charFormat = static_cast<int16_t>(defaultChars);
    quoteFormat.leftIndent = 720;
    // Names the style before it exists: Quote is added below and must get index 1, which the
    // ASSERT there checks.
    quoteFormat.paraStyle = 1;
    const int quoteIndex = InternParagraphFormat(source.get(), &quoteFormat, 0);
    ASSERT_EQ(AddStyle(source.get(), "Quote", quoteIndex, 0, 1), 1);

    // The codes hold a font index and a colour number, both of which the copy must rewrite.
    // kValueToBase is not an index and has to come through as it is.
    TextFlow* flow = MakeTextFlow(source.get(), 0,
                                  {"plain " + AttributeCodeText(kKindFont, 1) + AttributeCodeText(kKindColour, sky) +
                                   "arial" + AttributeCodeText(kKindFont, kValueToBase) + " end"});
    Paragraph* original = NthParagraph(flow, 0);
    original->paraFormat = static_cast<uint16_t>(quoteIndex);

    Paragraph* copy = CopyParagraph(target.get(), source.get(), original, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(TheParagraphCopyState()->formatsImported);
    EXPECT_EQ(copy->lineCount, 0) << "a copy into another document has no lines";
    const ParaFormat& format = target->paraFormats.records[copy->paraFormat];
    EXPECT_EQ(format.leftIndent, 720);
    ASSERT_GE(format.paraStyle, 1);
    const ParaStyle& style = target->paraStyles.records[format.paraStyle];
    EXPECT_STREQ(style.name, "Quote");
    EXPECT_EQ(style.basedOn, 0);
    EXPECT_EQ(style.nextStyle, format.paraStyle) << "a style followed by itself stays so";
    EXPECT_EQ(target->paraFormats.records[style.paraFormat].leftIndent, 720);
    EXPECT_STREQ(TargetFont(format.charFormat), "Arial");
    EXPECT_EQ(TargetChars(format.charFormat).size, 240);
    const int mappedSky = TargetChars(format.charFormat).colour;
    // Colour numbers are resolved in the selected palette; with the source's still selected, the
    // number would be looked up among the wrong colours.
    SelectDocumentPalette(target.get());
    EXPECT_STREQ(GetPaletteEntry(nullptr, mappedSky)->name, "Sky");
    EXPECT_NE(mappedSky, sky) << "the target's own first colour is Grass";

    // The copy has already brought Arial into the target, so interning the name again gives the
    // index that the copied code should hold.
    const int arial = InternFontName(target.get(), "Arial");
    EXPECT_EQ(ParagraphText(copy), "plain " + AttributeCodeText(kKindFont, arial) +
                                       AttributeCodeText(kKindColour, mappedSky) + "arial" +
                                       AttributeCodeText(kKindFont, kValueToBase) + " end");
    // The copy is linked into no flow, so the test frees it itself.
    FreeParagraph(target.get(), copy, 0);
}

// Both documents have a Quote at index 1, with a spacing of 33 in the target and 99 in the source.
// Styles are matched by name and the target's own wins; a count of 2, Normal and Quote, shows that
// none was added.
TEST_F(ParagraphCopy, AStyleOfTheSameNameInTheTargetIsUsedUnchanged) {
    ParaFormat own = target->paraFormats.records[0];
    own.spaceAfter = 33;
    own.paraStyle = 1;
    const int targetQuote = InternParagraphFormat(target.get(), &own, 0);
    ASSERT_EQ(AddStyle(target.get(), "Quote", targetQuote, 0, 1), 1);
    ParaFormat theirs = source->paraFormats.records[0];
    theirs.spaceAfter = 99;
    theirs.paraStyle = 1;
    const int sourceQuote = InternParagraphFormat(source.get(), &theirs, 0);
    ASSERT_EQ(AddStyle(source.get(), "Quote", sourceQuote, 0, 1), 1);

    EXPECT_EQ(CopyStyleBetweenDocuments(source.get(), target.get(), 1), 1);
    EXPECT_EQ(target->paraStyles.count, 2);
    EXPECT_EQ(target->paraStyles.records[1].paraFormat, targetQuote);
    EXPECT_EQ(target->paraFormats.records[targetQuote].spaceAfter, 33);
    // A paragraph in the source's Quote keeps its own spacing but names the target's style.
    const int copied = CopyParaFormatBetweenDocuments(source.get(), target.get(), sourceQuote);
    ASSERT_GE(copied, 0);
    EXPECT_EQ(target->paraFormats.records[copied].spaceAfter, 99);
    EXPECT_EQ(target->paraFormats.records[copied].paraStyle, 1);
}

// A is based on B and B on A, and each names the other as its next style, so a copy that simply
// followed the references would not end.
TEST_F(ParagraphCopy, StylesBasedOnEachOtherAreEachCopiedOnce) {
    ParaFormat a = source->paraFormats.records[0];
    a.paraStyle = 1;
    a.spaceBefore = 10;
    ParaFormat b = a;
    b.paraStyle = 2;
    b.spaceBefore = 20;
    const int aIndex = InternParagraphFormat(source.get(), &a, 0);
    const int bIndex = InternParagraphFormat(source.get(), &b, 0);
    ASSERT_EQ(AddStyle(source.get(), "A", aIndex, 2, 2), 1);
    ASSERT_EQ(AddStyle(source.get(), "B", bIndex, 1, 1), 2);

    // Asking for A brings B along, which takes the target from one style to three. Each copy must
    // then refer to the other copy and not to a source index.
    const int copiedA = CopyStyleBetweenDocuments(source.get(), target.get(), 1);
    ASSERT_GE(copiedA, 1);
    EXPECT_EQ(target->paraStyles.count, 3);
    const int copiedB = FindParaStyle(target.get(), "B");
    ASSERT_GE(copiedB, 1);
    EXPECT_EQ(target->paraStyles.records[copiedA].basedOn, copiedB);
    EXPECT_EQ(target->paraStyles.records[copiedB].basedOn, copiedA);
    EXPECT_EQ(target->paraFormats.records[target->paraStyles.records[copiedB].paraFormat].spaceBefore, 20);
    // B's format names its own style, which is 2 in the source; here it must be whatever index B's
    // copy received.
    EXPECT_EQ(target->paraFormats.records[target->paraStyles.records[copiedB].paraFormat].paraStyle, copiedB);
}

TEST_F(ParagraphCopy, WithinOneDocumentIndexesStayAndLinesAreCopied) {
    const int chars = SourceChars(300, 2);
    // The style code holds a character format index, so equal text below shows that it was not
    // translated.
    TextFlow* flow = MakeTextFlow(source.get(), 0, {"ab" + AttributeCodeText(kKindStyle, chars) + "cd"});
    Paragraph* original = NthParagraph(flow, 0);
    // No layout is run. One line is filled in by hand, and its x of 77 shows that the line's
    // contents were copied too.
    original->lineCount = 1;
    original->lines[0].x = 77;
    Paragraph* copy = CopyParagraph(source.get(), source.get(), original, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ParagraphText(copy), ParagraphText(original));
    EXPECT_EQ(copy->paraFormat, original->paraFormat);
    ASSERT_EQ(copy->lineCount, 1);
    EXPECT_EQ(copy->lines[0].x, 77);
    FreeParagraph(source.get(), copy, 0);
}

TEST_F(ParagraphCopy, ARangeCopyIsAChainAndCanLeaveTheEmptyFinalParagraphOut) {
    TextFlow* flow = MakeTextFlow(source.get(), 0, {"one", "two"});
    Paragraph* last = nullptr;
    // A null end copies to the end of the flow. The flow has three paragraphs, the last of them
    // empty; with kCopyDropEmptyLast the chain has two, and last is set to the second.
    Paragraph* chain =
        CopyParagraphRange(target.get(), source.get(), flow->firstParagraph, nullptr, &last, kCopyDropEmptyLast);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(ParagraphText(chain), "one");
    ASSERT_EQ(chain->next, last);
    EXPECT_EQ(ParagraphText(last), "two");
    EXPECT_EQ(last->previous, chain);
    EXPECT_EQ(last->next, nullptr);
    // This releases the whole chain, so last must not be used again until the next call sets it.
    FreeParagraphChain(target.get(), chain);

    chain = CopyParagraphRange(target.get(), source.get(), flow->firstParagraph, nullptr, &last, 0);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(last->length, 0) << "the final paragraph comes along";
    EXPECT_EQ(chain->next->next, last);
    FreeParagraphChain(target.get(), chain);
}

TEST_F(ParagraphCopy, AnInlineFrameIsCopiedWithItsTextAndAnchoredByANewHandle) {
    const int16_t rect[4] = {0, 0, 1416, 300};
    TextFrameObject* frame = CreateFrameObject(source.get(), nullptr, rect, nullptr, -1, kObjectInline, false, 0);
    ASSERT_NE(frame, nullptr);
    Paragraph* inner = frame->flow->firstParagraph;
    ASSERT_EQ(SetParagraphTextLength(inner, 6), 1);
    // Seven bytes are the six letters of the length set above and the terminating null.
    std::memcpy(inner->text, "inside", 7);
    char anchor[kAnchorCodeLength];
    WriteObjectAnchor(source.get(), 0, frame, anchor);
    // The anchor is a code of fixed length and not a C string, so its size is passed along.
    TextFlow* flow = MakeTextFlow(source.get(), 0, {"a" + std::string(anchor, sizeof anchor) + "b"});
    Paragraph* original = NthParagraph(flow, 0);
    // The anchor went in as raw text, so the flag that marks a paragraph with anchors is set by
    // hand.
    original->flags |= kParaHasAnchors;

    Paragraph* copy = CopyParagraph(target.get(), source.get(), original, 0);
    ASSERT_NE(copy, nullptr);
    // The code starts at byte 1, after the letter a.
    DocObject* copied = ReadObjectAnchor(target.get(), copy->text + 1, kAnchorCodeLength);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, frame);
    auto* copiedFrame = static_cast<TextFrameObject*>(copied);
    ASSERT_NE(copiedFrame->flow, nullptr);
    EXPECT_EQ(copiedFrame->flow->document, target.get());
    EXPECT_EQ(ParagraphText(copiedFrame->flow->firstParagraph), "inside");
    EXPECT_EQ(ReadObjectAnchor(source.get(), original->text + 1, kAnchorCodeLength), frame)
        << "the source keeps its frame";
    // An anchor is resolved against a document, and the new handle names nothing in the source.
    EXPECT_EQ(ReadObjectAnchor(source.get(), copy->text + 1, kAnchorCodeLength), nullptr);
    FreeParagraph(target.get(), copy, 0);
}

TEST_F(ParagraphCopy, AFailedCopyKeepsNothingAndLeavesTheSourceAlone) {
    TextFlow* flow = MakeTextFlow(source.get(), 0, {"one", "two"});
    Paragraph* second = NthParagraph(flow, 1);
    // Four past the count is outside the pool, so the copy fails at the second paragraph, after
    // the first. The result must be null and not a shorter chain.
    second->paraFormat = static_cast<uint16_t>(source->paraFormats.count + 4);  // damaged
    Paragraph* last = nullptr;
    EXPECT_EQ(CopyParagraphRange(target.get(), source.get(), flow->firstParagraph, nullptr, &last, 0), nullptr);
    EXPECT_EQ(ParagraphText(second), "two");
}

}  // namespace
