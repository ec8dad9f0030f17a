// Character formats, styles and numbering of RTF files read, written and read again.
#include <cstring>
#include <string>

#include "document/formats/borders.h"
#include "document/formats/char_formats.h"
#include "document/formats/numbering.h"
#include "document/formats/para_formats.h"
#include "document/formats/palette.h"
#include "document/model/inline_codes.h"
#include "document/objects/text_frames.h"
#include "objects/model/object_placement.h"
#include "tests/interchange/rtf_writer/rtf_rewrite_fixture.h"

namespace {

// The value of a kind of attribute in the paragraph's text after its codes.
int FormatsTestLastValue(const Paragraph* p, int kind, int base) {
    int last = base;
    for (const auto& [k, value] : AttributeCodes(p))
        if (k == kind) last = value;
    return last;
}

// The background of the first paragraph's text after its codes.
int16_t FormatsTestBackground(Document* d) {
    const Paragraph* p = FlowParagraphs(d->mainFlow)[0];
    return static_cast<int16_t>(FormatsTestLastValue(p, kKindBackground, BaseCharFormatOf(d, p).background));
}

// A background colour is the colour the file numbers, whether the colour table comes before or after it.
TEST_F(RtfRewriteTest, ABackgroundColourIsTheColourOfItsNumber) {
    const struct {
        const char* rtf;
        COLORREF colour;
    } cases[] = {{"{\\rtf1{\\colortbl;\\red1\\green2\\blue3;}{\\cb1 u}\\par}", 0x030201u},
                 {"{\\rtf1{\\cb1 u}{\\colortbl;\\red1\\green2\\blue3;}\\par}", 0x030201u},
                 {"{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cb1 u\\par}", 0x0000FFu}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        CheckRewrites(c.rtf, [&c](Document* d) {
            const int16_t background = FormatsTestBackground(d);
            ASSERT_GT(background, 0);
            EXPECT_EQ(GetPaletteColor(nullptr, background - 1), c.colour);
        });
    }
}

// The style sheet is read ahead of the words before it: a character style that names no font takes the
// default font the file names, though that word stands before the font list.
TEST_F(RtfRewriteTest, ACharacterStyleWithoutAFontTakesTheDefaultFont) {
    CheckRewrites("{\\rtf1\\deff1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\stylesheet{\\*\\cs4 Unial;}}"
                  "a {\\cs4 b{\\f0 c}}\\par}",
                  [](Document* d) {
                      int found = 0;
                      for (int i = 0; i < d->charStyles.count; ++i) {
                          const CharStyle& style = d->charStyles.records[i];
                          if (std::strcmp(style.name, "Unial") != 0) continue;
                          ++found;
                          EXPECT_STREQ(d->fonts.records[d->charFormats.records[style.charFormat].font].name,
                                       "Courier New");
                      }
                      EXPECT_EQ(found, 1);
                  });
}

// Two entries of the sheet of one name are one style, of the last entry's format: text in it takes that format
// whole, by either number, with no codes of its own on top.
TEST_F(RtfRewriteTest, TwoStyleEntriesOfOneNameAreOneStyle) {
    for (const char* number : {"1", "2"}) {
        SCOPED_TRACE(number);
        CheckRewrites(std::string("{\\rtf1{\\stylesheet{\\*\\cs1\\b X;}{\\*\\cs2\\fs1 X;}}a{\\cs") + number +
                          " b}\\par}",
                      [](Document* d) {
                          const Paragraph* p = FlowParagraphs(d->mainFlow)[0];
                          EXPECT_EQ(VisibleText(p), "ab");
                          const std::vector<std::pair<int, int>> codes = AttributeCodes(p);
                          ASSERT_FALSE(codes.empty());
                          EXPECT_EQ(codes[0].first, kKindStyle);
                          EXPECT_EQ(codes.size(), 1u) << "the style's code alone";
                          EXPECT_EQ(d->charFormats.records[codes[0].second].size, 8);
                      });
    }
}

// An entry of the sheet that names no style number is a paragraph style, also after a character style's entry.
TEST_F(RtfRewriteTest, AStyleEntryWithoutANumberIsAParagraphStyle) {
    CheckRewrites("{\\rtf1{\\stylesheet{\\*\\cs1\\b Y;}{\\fs40 Z;}}a\\par}", [](Document* d) {
        int paragraphStyles = 0, characterStyles = 0;
        for (int i = 0; i < d->paraStyles.count; ++i)
            paragraphStyles += std::strcmp(d->paraStyles.records[i].name, "Z") == 0;
        for (int i = 0; i < d->charStyles.count; ++i)
            characterStyles += std::strcmp(d->charStyles.records[i].name, "Z") == 0;
        EXPECT_EQ(paragraphStyles, 1);
        EXPECT_EQ(characterStyles, 0);
    });
}

// A cell's end in a group passed over in a header makes nothing: the size given before it stays the text's.
TEST_F(RtfRewriteTest, ACellEndPassedOverInAHeaderLeavesTheSizeOfTheTextAfterIt) {
    CheckRewrites("{\\rtf1{\\header{1}\\fs33{\\*\\cell}\\b x\\par}a\\par}", [](Document* d) {
        const TextFrameObject* header = FindSectionHeaderFooter(d, 0, kObjectHeaderFrame);
        ASSERT_NE(header, nullptr);
        const Paragraph* p = header->flow->firstParagraph;
        EXPECT_EQ(VisibleText(p), "1x");
        EXPECT_EQ(FormatsTestLastValue(p, kKindSize, BaseCharFormatOf(d, p).size), 275);
    });
}

// A colour word without a pattern fills no paragraph: its line keeps a shading like that of a line alone,
// to the last byte.
TEST_F(RtfRewriteTest, AParagraphColourWithoutAPatternLeavesTheParagraphUnfilled) {
    const auto shadingBytes = [](Document* d) {
        const ParaFormat& format = FormatOf(d, FlowParagraphs(d->mainFlow)[0]);
        const Shading& shading = d->borderSets.records[format.borders].shading;
        return std::string(reinterpret_cast<const char*>(&shading), sizeof shading);
    };
    const auto paragraph = [](const char* words) {
        return std::string("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\brdrt\\brdrs") + words + " a\\par}";
    };
    RtfReadResult plain = ReadRtfText(folder, paragraph(""));
    ASSERT_EQ(plain.result, 1);
    const std::string unfilled = shadingBytes(plain.document.get());
    for (const char* words : {"\\cbpat1", "\\cfpat1"}) {
        SCOPED_TRACE(words);
        CheckRewrites(paragraph(words), [&](Document* d) { EXPECT_EQ(shadingBytes(d), unfilled); });
    }
}

// Widow control is a paragraph's own, each paragraph's as read: the first paragraph's too, which the
// document's word gives where the paragraph is reset after it.
TEST_F(RtfRewriteTest, EachParagraphKeepsItsWidowControl) {
    const struct {
        const char* body;
        std::vector<bool> widowControl;
    } cases[] = {
        {"\\widowctrl\\pard a\\par\\nowidctlpar b\\par", {true, false}},
        {"\\widowctrl a\\par\\pard b\\par", {false, true}},
        {"a\\par b\\par", {false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        CheckRewrites(std::string("{\\rtf1") + c.body + "}", [&](Document* d) {
            std::vector<bool> widowControl;
            for (const Paragraph* p : FlowParagraphs(d->mainFlow))
                if (p->next) widowControl.push_back(d->paraFormats.records[p->paraFormat].flags & kParaWidowControl);
            EXPECT_EQ(widowControl, c.widowControl);
        });
    }
}

// A continued paragraph's text before its number is kept whole, whether the file gives it before the
// level word or after it (as it is written).
TEST_F(RtfRewriteTest, AContinuedParagraphKeepsItsWholeTextBefore) {
    for (const char* pn : {"\\pnlvlbody{\\pntxtb xy}\\pnlvlcont", "\\pnlvlcont{\\pntxtb xy}"}) {
        SCOPED_TRACE(pn);
        CheckRewrites(std::string("{\\rtf1{\\*\\pn") + pn + "}b\\par}", [](Document* d) {
            const NumberingFormat& n = d->numberings.records[FormatOf(d, FlowParagraphs(d->mainFlow)[0]).numbering];
            EXPECT_EQ(n.kind, kNumberingContinued);
            EXPECT_STREQ(n.prefix, "xy");
        });
    }
}

// Text in a numbering's group beside the groups of its label's texts is no label text.
TEST_F(RtfRewriteTest, TextBesideTheGroupsOfALabelsTextsIsNoLabelText) {
    CheckRewrites("{\\rtf1{\\*\\pn\\pnlvlbody\\pndec{\\pntxtb (}z{\\pntxta )}zz}b\\par}", [](Document* d) {
        const NumberingFormat& n = d->numberings.records[FormatOf(d, FlowParagraphs(d->mainFlow)[0]).numbering];
        EXPECT_STREQ(n.prefix, "(");
        EXPECT_STREQ(n.suffix, ")");
    });
}

// The line between the paragraphs of one box is written and read back, whichever word gave it.
TEST_F(RtfRewriteTest, ALineBetweenParagraphsIsKept) {
    const struct {
        const char* words;
        uint8_t kind;
    } cases[] = {{"\\brdrtriple", kBorderSingle}, {"\\brdrbtw\\brdrdb", kBorderDouble}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        CheckRewrites(std::string("{\\rtf1") + c.words + " x\\par}", [&](Document* d) {
            const ParaFormat& format = FormatOf(d, FlowParagraphs(d->mainFlow)[0]);
            ASSERT_GT(format.borders, 0);
            EXPECT_EQ(d->borderSets.records[format.borders].between.kind, c.kind);
        });
    }
}

}  // namespace
