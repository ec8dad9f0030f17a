/*
 * These tests feed small RTF texts to the reader and check the character, paragraph, border, tab,
 * numbering and style records of the document it builds. A test reads a text through the fixture,
 * then follows indices from a paragraph into the document's tables, or compares the attribute
 * codes embedded in the paragraph's text. Two tests also write the document out and read the
 * result back, to show that nothing drifts on the way. Lengths in the records count 1200 to the
 * inch while RTF counts 1440 twips, so 720 twips are expected as 600.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "document/formats/borders.h"
#include "document/formats/char_formats.h"
#include "document/formats/numbering.h"
#include "document/formats/palette.h"
#include "document/formats/para_formats.h"
#include "document/formats/tab_stops.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/text/option_values.h"
#include "interchange/rtf_writer/rtf_writer.h"
#include "layout/formatter/attribute_codes.h"
#include "tests/support/program_resources.h"
#include "tests/support/rtf_read.h"

namespace {

using Codes = std::vector<std::pair<int, int>>;

// GoogleTest builds a new fixture for each test, so no document carries over from one test to the
// next. Within a test, however, each read replaces the result held in read, and paragraphs and
// formats taken from the earlier document must not be used after that.
class RtfFormatsTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no read is tried unless the
    // resources opened.
    void SetUp() override { ASSERT_EQ(OpenProgramResources(), 1); }
    // Reads the document and returns its first paragraph.
    Paragraph* First(const std::string& rtf, int flags = 0) {
        // The read fills the member read as well as returning the paragraphs, which is why doc()
        // can afterwards reach the tables that belong to the returned paragraph.
        const std::vector<Paragraph*> paragraphs = ReadRtfParagraphs(folder, read, rtf, flags);
        // A read without paragraphs gives null, so callers assert on the pointer before they
        // follow it.
        return paragraphs.empty() ? nullptr : paragraphs[0];
    }
    // The fixture keeps ownership through read. Ask again after another read instead of keeping
    // the pointer.
    Document* doc() { return read.document.get(); }
    HostFolder folder;
    RtfReadResult read;
};

// The group changes weight and italic, so two codes stand before "bold" and two after it put both
// back. Weight is a level and not a switch: 7 is expected for bold and 4 for the return to normal.
TEST_F(RtfFormatsTest, ARunInAGroupIsBracketedByTheCodesOfWhatChanged) {
    Paragraph* p = First("{\\rtf1 plain {\\b\\i bold} after}");
    ASSERT_NE(p, nullptr);
    // The space that ends a control word is a delimiter and not text, so one space remains on
    // either side of "bold".
    EXPECT_EQ(VisibleText(p), "plain bold after");
    EXPECT_EQ(AttributeCodes(p), (Codes{{kKindWeight, 7}, {kKindItalic, 1}, {kKindWeight, 4}, {kKindItalic, 0}}));
    // "plain" comes first and sets the base format, so the later bold must not leak into it.
    EXPECT_EQ(BaseCharFormatOf(doc(), p).attributes & kAttrWeight, kAttrWeightNormal);
}

// Words that precede all text need no codes in the paragraph: they become its base format. The
// list of codes is therefore expected to hold just the background of the inner group.
TEST_F(RtfFormatsTest, FormatsBeforeTheFirstRunGoIntoTheBaseFormat) {
    Paragraph* p = First(
        "{\\rtf1{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}"
        "\\f1\\fs48\\cf1\\caps Big {\\cb1 same}}");
    ASSERT_NE(p, nullptr);
    const CharFormat& base = BaseCharFormatOf(doc(), p);
    EXPECT_STREQ(doc()->fonts.records[base.font].name, "Arial");
    // \fs counts half points: 48 is 24 points, a third of an inch, and so 400 units.
    EXPECT_EQ(base.size, 400);
    // Palette values keep red in the lowest byte, so red 1, green 2, blue 3 reads 0x030201.
    EXPECT_EQ(GetPaletteColor(nullptr, base.colour), 0x030201u);
    EXPECT_TRUE(base.attributes & kAttrCapitals);
    // The background colour of a run is a code of its own, as highlighting is.
    EXPECT_EQ(AttributeCodes(p), (Codes{{kKindBackground, base.colour + 1}}));
}

TEST_F(RtfFormatsTest, RaisedAndLoweredTextCarriesOffsetAndSizePercents) {
    Paragraph* p = First("{\\rtf1 x{\\sub 2}{\\up12 y}}");
    ASSERT_NE(p, nullptr);
    const Codes codes = AttributeCodes(p);
    ASSERT_GE(codes.size(), 2u);
    // Code values are compared as unsigned bytes, so the lowering by 25 percent appears as 231,
    // the byte form of -25.
    EXPECT_EQ(codes[0], (std::pair<int, int>{kKindOffset, static_cast<uint8_t>(-25)}));
    EXPECT_EQ(codes[1], (std::pair<int, int>{kKindRaisedSize, 80}));
    EXPECT_NE(std::find(codes.begin(), codes.end(), std::pair<int, int>{kKindOffset, 50}), codes.end());
}

// Each case pairs an RTF text with a quote option and the exact bytes expected. In the expected
// strings a hex escape runs on as long as hex digits follow. The letter x after \x84 ends it,
// whereas a letter such as a would be taken into the number.
TEST_F(RtfFormatsTest, CharacterSetsAndQuoteStylesGiveTheirBytes) {
    const struct {
        const char* rtf;
        int quotes;
        std::string text;
    } cases[] = {
        {"{\\rtf1\\mac \\'8a}", 0, "\xE4"},
        // Characters code page 1252 lacks are '?', never other letters: macron, cedilla, euro, no-break
        // space, then the fraction slash and the apple.
        {"{\\rtf1\\mac \\'f8\\'fc\\'db\\'ca\\'da\\'f0}", 0, "\xAF\xB8\x80\xA0??"},
        {"{\\rtf1\\mac \\u233?}", 0, "\xE9"},  // a character given by number is no Macintosh byte
        {"{\\rtf1\\pc \\'84}", 0, "\xE4"},
        // Lines of boxes, Pts, superscript n and alpha; sharp s.
        {"{\\rtf1\\pc \\'c4\\'b3\\'9e\\'fc\\'e0\\'e1}", 0, "?????\xDF"},
        {"{\\rtf1\\pca \\'9b\\'9d\\'d0}", 0, "\xF8\xD8\xF0"},  // code page 850
        {"{\\rtf1\\ansi \\'e4}", 0, "\xE4"},
        {"{\\rtf1 \\ldblquote x\\rdblquote}", kQuotesGerman, "\x84x\x93"},
        {"{\\rtf1 \\ldblquote x\\rdblquote}", kQuotesGuillemetsInward, "\xBBx\xAB"},
        {"{\\rtf1 \\ldblquote x\\rdblquote}", kQuotesEnglish, "\x93x\x94"},
    };
    // The quote style lives in option values outside the fixture. The loop sets it before each
    // read, because the read turns \ldblquote and \rdblquote into characters, and the earlier
    // value goes back after the loop.
    const int32_t saved = TheOptionValues()->quoteStyle;
    for (const auto& c : cases) {
        TheOptionValues()->quoteStyle = c.quotes;
        Paragraph* p = First(c.rtf);
        ASSERT_NE(p, nullptr) << c.rtf;
        EXPECT_EQ(VisibleText(p), c.text) << c.rtf;
    }
    TheOptionValues()->quoteStyle = saved;
}

// Two paragraphs of the largest size allowed below hold at most 80258 characters, so 90000 need at
// least three.
TEST_F(RtfFormatsTest, AVeryLongRunIsSplitIntoParagraphs) {
    First("{\\rtf1 " + std::string(90000, 'z') + "}");
    const std::vector<std::string> texts = FlowTexts(doc()->mainFlow);
    ASSERT_GE(texts.size(), 3u);
    size_t total = 0;
    for (const std::string& t : texts) {
        EXPECT_LE(t.size(), 40001u + 128u);
        total += t.size();
    }
    // The sum shows that splitting neither drops nor doubles a character at the seams.
    EXPECT_EQ(total, 90000u);
}

// Neither \deff5 nor \f7 has an entry in the font table, and the first paragraph falls back to
// Times New Roman. The second names \f1, which exists, so an unknown number must not spoil later
// valid ones.
TEST_F(RtfFormatsTest, FontsOutsideTheTableAndAMissingDefaultFontFallBack) {
    Paragraph* p = First("{\\rtf1\\deff5{\\fonttbl{\\f1 Arial;}}\\f7 x\\par \\f1 y}");
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(doc()->fonts.records[BaseCharFormatOf(doc(), p).font].name, "Times New Roman");
    EXPECT_STREQ(doc()->fonts.records[BaseCharFormatOf(doc(), p->next).font].name, "Arial");
}

// The numbers lie above the table, below zero and beyond 16 bits, for text, border and shading
// alike. The text must come through whole, and the valid \cf2 at the end must still work.
TEST_F(RtfFormatsTest, ColourNumbersOutsideTheMapAndOverfullTablesAreHarmless) {
    std::string table = "{\\colortbl;";
    for (int i = 0; i < 1100; ++i) table += "\\red" + std::to_string(i % 256) + "\\green7\\blue9;";
    table += "}";
    Paragraph* p = First("{\\rtf1" + table + "\\cf5000 a\\cf-3 b\\brdrb\\brdrcf4000 c\\cfpat70000 d\\cf2 e}");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(VisibleText(p), "abcde");
    // \cf5000 comes before any text and would set the base colour, which stays 0 because the
    // number names no entry.
    EXPECT_EQ(BaseCharFormatOf(doc(), p).colour, 0);
    const Codes codes = AttributeCodes(p);
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back().first, kKindColour);
    // The empty entry before the first semicolon is number 0, so \cf2 is the one built with i = 1:
    // red 1, green 7, blue 9, or 0x090701.
    EXPECT_EQ(GetPaletteColor(nullptr, codes.back().second), 0x090701u);
}

// The lone semicolon that opens the table is entry 0. It must give palette colour 0, not the red
// of the entry after it.
TEST_F(RtfFormatsTest, AnEntryWithoutComponentsIsTheAutomaticColour) {
    Paragraph* p = First("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf0 a}");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(BaseCharFormatOf(doc(), p).colour, 0);
}

// The stylesheet mixes paragraph styles, a character style, a usable shortcut, an unusable one and
// a name without letters. Styles are looked up by name because their places in the document's
// tables need not match the RTF numbers.
TEST_F(RtfFormatsTest, StylesAreAddedWithTheirFormatsLevelsAndShortcuts) {
    Paragraph* p = First(
        "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s1\\b\\sbasedon0\\snext0 heading 1;}{\\s2{\\*\\keycode \\ctrl K} Quoted;}"
        "{\\s3{\\*\\keycode \\shift K} Shifted;}{\\s4 ---;}{\\*\\cs10\\i Emphasis;}}"
        "\\s1 Title\\par\\pard\\s2 body {\\cs10 word}}");
    ASSERT_NE(p, nullptr);
    Document* d = doc();
    // The file says "heading 1", and the style is found under the capitalised name.
    const int heading = FindParaStyle(d, "Heading 1");
    ASSERT_GE(heading, 0);
    EXPECT_EQ(FormatOf(d, p).paraStyle, heading);
    EXPECT_EQ(FormatOf(d, p).outlineLevel, 1);
    // The low four bits of flags2 repeat the outline level, so both places have to agree.
    EXPECT_EQ(p->flags2 & 0xF, 1);
    // A style reaches its character format in two steps: the style names a paragraph format, and
    // that names the character format.
    const ParaFormat& headingFormat = d->paraFormats.records[d->paraStyles.records[heading].paraFormat];
    EXPECT_EQ(d->charFormats.records[headingFormat.charFormat].attributes & kAttrWeight, kAttrWeightBold);
    const int quoted = FindParaStyle(d, "Quoted");
    ASSERT_GE(quoted, 0);
    // The shortcut is the key's code with 0x200 added for Ctrl. Shift with a plain letter yields
    // 0, no shortcut, in the next check.
    EXPECT_EQ(d->paraStyles.records[quoted].shortcut, 0x200 | 'K');
    EXPECT_EQ(d->paraStyles.records[FindParaStyle(d, "Shifted")].shortcut, 0);
    EXPECT_LT(FindParaStyle(d, "---"), 0);
    const int emphasis = FindCharStyle(d, "Emphasis");
    ASSERT_GE(emphasis, 0);
    // A style's code names the style's own format.
    const Codes codes = AttributeCodes(p->next);
    // The code carries an index into the character formats and not the style's number, so the
    // expected value comes from the style's record.
    const int emphasisFormat = d->charStyles.records[emphasis].charFormat;
    EXPECT_NE(std::find(codes.begin(), codes.end(), std::pair<int, int>{kKindStyle, emphasisFormat}), codes.end());
}

// Function keys are the twelve a keyboard has, by name or by number.
TEST_F(RtfFormatsTest, FunctionKeyShortcutsReachF12AndNoFurther) {
    // F11 and F12 have the key codes 0x7A and 0x7B. Counted on without a limit, \fn200 would give
    // 0x6F + 200 = 0x137, whose bit 0x100 falls outside the key byte, among the modifiers.
    const struct {
        const char* keys;
        uint16_t shortcut;
    } cases[] = {
        {"F11", 0x7A},
        {"\\ctrl\\fn12", 0x200 | 0x7B},
        {"F13", 0},
        {"\\fn13", 0},
        // A number beyond the keys must not become a key with modifiers of its own.
        {"\\fn200", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_NE(
            First(std::string("{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s1{\\*\\keycode ") + c.keys + "} Keyed;}}\\s1 a}"),
            nullptr);
        const int keyed = FindParaStyle(doc(), "Keyed");
        ASSERT_GE(keyed, 0);
        EXPECT_EQ(doc()->paraStyles.records[keyed].shortcut, c.shortcut);
    }
}

// The running format at each visible character, as the formatter sees it.
std::vector<CharFormat> RunningFormats(Document* d, const Paragraph* p) {
    CharFormat running = BaseCharFormatOf(d, p);
    std::vector<CharFormat> formats;
    // The walk ends at the paragraph's length or at a zero byte, whichever comes first.
    for (uint16_t at = 0; at < p->length && p->text[at];) {
        // A code takes several bytes but counts as one unit. Stepping byte by byte would mistake
        // its inner bytes for characters.
        const uint16_t next = NextUnitOffset(p->text, p->length, at);
        if (static_cast<uint8_t>(p->text[at]) == kCodeAttribute) {
            char code[kAttributeCodeLength];
            std::memcpy(code, p->text + at, sizeof code);
            ApplyAttributeCode(d, p, code, &running);
        } else {
            formats.push_back(running);
        }
        at = next;
    }
    return formats;
}

TEST_F(RtfFormatsTest, ACharacterStyleRunTakesItsStylesFormatAndWritingLeavesTheDocumentAsItIs) {
    // The style sets font and italic but no size. Thus b takes Courier New and italic, c keeps the
    // style while \i0 turns italic off, and a and d stay plain, all at the 14 points of \fs28.
    const std::string rtf =
        "{\\rtf1{\\fonttbl{\\f0 Times New Roman;}{\\f1 Courier New;}}"
        "{\\stylesheet{\\s0 Normal;}{\\s1\\b\\fs32 heading 1;}{\\*\\cs9\\f1\\i Code;}}"
        "\\fs28 a{\\cs9 b}{\\cs9\\i0 c}d}";
    Paragraph* p = First(rtf);
    ASSERT_NE(p, nullptr);
    // The same checks run before and after the round trip. The document is fetched inside the
    // lambda because the second run looks at a different one.
    const auto check = [&](const char* when) {
        Document* d = doc();
        const int code = FindCharStyle(d, "Code");
        // Style 0 stands for no style in the comparison below, so the number found must be above
        // it.
        ASSERT_GT(code, 0) << when;
        Paragraph* first = FlowParagraphs(d->mainFlow)[0];
        const std::vector<CharFormat> formats = RunningFormats(d, first);
        ASSERT_EQ(formats.size(), 4u) << when;
        for (size_t i = 0; i < formats.size(); ++i) {
            const bool styled = i == 1 || i == 2;
            EXPECT_EQ(formats[i].style, styled ? code : 0) << when << i;
            EXPECT_STREQ(d->fonts.records[formats[i].font].name, styled ? "Courier New" : "Times New Roman")
                << when << i;
            EXPECT_EQ(formats[i].size, 233) << when << i;  // 14 points: the run's own size stays
            EXPECT_EQ((formats[i].attributes & kAttrItalic) != 0, i == 1) << when << i;
        }
    };
    check("read");
    Document* d = doc();
    // The raw text of each paragraph, codes included, is copied before writing, so that any change
    // the writer made to its source would show.
    std::vector<std::string> before;
    for (const Paragraph* q = d->mainFlow->firstParagraph; q; q = q->next) before.emplace_back(q->text, q->length);
    ASSERT_EQ(WriteRtfDocument(d, folder.text("out.rtf").c_str(), kRtfModeOrdinary), 1);
    std::vector<std::string> after;
    for (const Paragraph* q = d->mainFlow->firstParagraph; q; q = q->next) after.emplace_back(q->text, q->length);
    EXPECT_EQ(after, before);
    const std::string written = folder.read("out.rtf");
    EXPECT_NE(written.find("\\cs"), std::string::npos);
    // This replaces the document that d points to, so d is not used from here on.
    read = ReadRtfText(folder, written);
    ASSERT_EQ(read.result, 1);
    check("written and read");
}

// A paragraph that begins inside a character style carries the style in its
// own format: the text after the run has no style, here and after a write,
// and the read of what was written has the same codes.
TEST_F(RtfFormatsTest, TextAfterAStyleRunThatBeginsTheParagraphHasNoStyle) {
    const struct {
        const char* body;
        std::vector<std::string> styled;  // per paragraph: a character in Code 's', in Big 'b', in no style '.'
    } cases[] = {
        {"{\\cs9 ab}c\\par", {"ss."}},
        {"x{\\cs9 a\\par b}c\\par", {".s", "s."}},
        {"{\\cs9 a}{\\cs10 b}c{\\cs9 d}\\par", {"sb.s"}},
        // A table word in a group whose text is dropped begins no table: the text before the group keeps its start.
        {"x\\cs9 a{\\*\\nesttableprops\\intbl}\\par", {".s"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // The two styles differ in kind: Code changes font and italic, Big changes the size. A
        // mix-up between them shows in the letters s and b.
        const std::string rtf = std::string(
                                    "{\\rtf1{\\fonttbl{\\f0 Times New Roman;}{\\f1 Courier New;}}"
                                    "{\\stylesheet{\\s0 Normal;}{\\*\\cs9\\f1\\i Code;}{\\*\\cs10\\fs40 Big;}}") +
                                c.body + "}";
        // The first check fills this list and the later one compares with it, so the codes read
        // from the written file must equal those of the first read.
        std::vector<Codes> codes;
        const auto check = [&](const char* when) {
            Document* d = doc();
            const int code = FindCharStyle(d, "Code"), big = FindCharStyle(d, "Big");
            ASSERT_GT(code, 0) << when;
            const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
            ASSERT_EQ(paragraphs.size(), c.styled.size()) << when;
            for (size_t i = 0; i < paragraphs.size(); ++i) {
                std::string styled;
                // One letter per visible character: "{\cs9 ab}c" gives "ss.". A style that is
                // neither of the two nor 0 gives '?', which matches no expectation.
                for (const CharFormat& f : RunningFormats(d, paragraphs[i]))
                    styled += f.style == code ? 's' : f.style == big ? 'b' : f.style == 0 ? '.' : '?';
                EXPECT_EQ(styled, c.styled[i]) << when;
            }
            // A style code by the style its format names: documents number their formats each their own way.
            std::vector<Codes> now;
            for (const Paragraph* p : paragraphs) {
                now.push_back(AttributeCodes(p));
                // The index in a style code may differ between two documents, so it is replaced by
                // the style number of the format it names. kValueToBase is not an index and must
                // not be looked up.
                for (auto& [kind, value] : now.back())
                    if (kind == kKindStyle && value != kValueToBase) value = d->charFormats.records[value].style;
            }
            if (codes.empty()) codes = now;
            EXPECT_EQ(now, codes) << when;
        };
        ASSERT_NE(First(rtf), nullptr);
        check("read");
        const std::string path = folder.text("out.rtf");
        ASSERT_EQ(WriteRtfDocument(doc(), path.c_str(), kRtfModeOrdinary), 1);
        read = ReadRtfText(folder, folder.read("out.rtf"));
        ASSERT_EQ(read.result, 1);
        check("written and read");
        // This writes the document that came from the first written file. Reading that output and
        // writing once more must give the same bytes, so repeated saving settles.
        ASSERT_EQ(WriteRtfDocument(doc(), path.c_str(), kRtfModeOrdinary), 1);
        // The text has to be taken now, because the next write goes to the same path.
        const std::string second = folder.read("out.rtf");
        read = ReadRtfText(folder, second);
        ASSERT_EQ(WriteRtfDocument(doc(), path.c_str(), kRtfModeOrdinary), 1);
        EXPECT_EQ(folder.read("out.rtf"), second);
    }
}

// With \slmult1 the value counts 240ths of a line, so 360 gives 150 percent, and 480 gives 200
// even with \fs20. Zero means normal spacing, 100. Without \slmult1 a positive value is a least
// height: 300 twips become 250 units with the flag.
TEST_F(RtfFormatsTest, LineSpacingAsAMultipleBecomesAPercentOfTheLine) {
    const struct {
        const char* words;
        uint16_t spacing;
    } cases[] = {
        {"\\sl240\\slmult1", 100},
        {"\\sl360\\slmult1", 150},
        {"\\fs20\\sl480\\slmult1", 200},
        {"\\sl0", 100},
        {"\\sl300", 250 | kLineSpacingAtLeast},
    };
    for (const auto& c : cases) {
        Paragraph* p = First(std::string("{\\rtf1\\pard") + c.words + " a\\par}");
        ASSERT_NE(p, nullptr) << c.words;
        EXPECT_EQ(FormatOf(doc(), p).lineSpacing, c.spacing) << c.words;
    }
}

TEST_F(RtfFormatsTest, ParagraphWordsSetTheFormat) {
    // Colour 1 of the table is palette colour 7.
    const uint32_t seven = GetPaletteColor(nullptr, 7);
    const std::string table = "{\\colortbl;\\red" + std::to_string(seven & 0xFF) + "\\green" +
                              std::to_string((seven >> 8) & 0xFF) + "\\blue" + std::to_string((seven >> 16) & 0xFF) +
                              ";}";
    // Each \pard clears the paragraph words before it, so the five paragraphs can be judged
    // separately through the chain of next pointers.
    Paragraph* p = First("{\\rtf1" + table +
                         "\\pard\\li720\\fi-1440\\ri360\\sb120\\sa240\\sl-240\\qc\\keepn a\\par"
                         "\\pard\\box\\brdrsh\\brdrs\\brdrw40 b\\par"
                         "\\pard\\cfpat1\\shading2500 c\\par"
                         "\\pard\\tx100\\tqr\\tx100\\tldot\\tx2000 d\\par"
                         "\\pard{\\*\\pn\\pnlvlblt\\pnf0\\pnindent360{\\pntxtb\\'b7}}\\li720 e}");
    ASSERT_NE(p, nullptr);
    Document* d = doc();
    const ParaFormat& a = FormatOf(d, p);
    // The first line reaches into the left margin: both indents are kept.
    EXPECT_EQ(a.leftIndent, 600);
    EXPECT_EQ(a.firstIndent, -1200);
    EXPECT_EQ(a.rightIndent, 300);
    EXPECT_EQ(a.spaceBefore, 100);
    EXPECT_EQ(a.spaceAfter, 200);
    // A negative \sl is an exact height: -240 gives 200 units with the exact flag.
    EXPECT_EQ(a.lineSpacing, 200 | kLineSpacingExact);
    EXPECT_EQ(a.flags & kParaAlignMask, 2);
    EXPECT_TRUE(a.flags & kParaKeepWithNext);

    const BorderSet& box = d->borderSets.records[FormatOf(d, p->next).borders];
    EXPECT_EQ(box.top.kind, kBorderSingle);
    // 40 twips are 33 units. The shadow doubles the bottom and right lines to 66, while left keeps
    // the plain width.
    EXPECT_EQ(box.left.width, 33);
    EXPECT_EQ(box.bottom.width, 66);
    EXPECT_EQ(box.right.width, 66);

    const Shading& shade = d->borderSets.records[FormatOf(d, p->next->next).borders].shading;
    EXPECT_EQ(shade.pattern, 1);
    // \shading counts hundredths of a percent, so 2500 is 25 percent. The record is expected to
    // hold the remainder to 100.
    EXPECT_EQ(shade.percent, 75);
    EXPECT_EQ(shade.foreground, 7);
    EXPECT_EQ(shade.background, 0);

    const TabStopSet& tabs = d->tabSets.records[FormatOf(d, p->next->next->next).tabSet];
    // Three \tx words give two stops, because 100 occurs twice. \tldot belongs to the \tx that
    // follows it, so the leader is on the second stop.
    ASSERT_EQ(tabs.count, 2);
    EXPECT_EQ(tabs.stops[0].kind, 1);  // the later kind of the repeated position
    EXPECT_EQ(tabs.stops[1].leader, 3);

    const ParaFormat& bullet = FormatOf(d, p->next->next->next->next);
    const NumberingFormat& numbering = d->numberings.records[bullet.numbering];
    EXPECT_EQ(numbering.kind, 4);
    EXPECT_EQ(numbering.bullet, 0xB7);
    // The bullet character from \pntxtb goes to its own field and must not also appear as prefix
    // text.
    EXPECT_EQ(numbering.prefix[0], 0);
    EXPECT_EQ(numbering.indent, 300);
}

// Numbers beyond what a field holds are the largest it holds, never a value
// wrapped around to another one (3579140 twips wrap to nothing when converted).
TEST_F(RtfFormatsTest, NumbersBeyondTheirFieldsAreTheLargestTheyHold) {
    // Each case brings its own small function to fetch the value under test, since the fields lie
    // in different tables. These lambdas capture nothing, which is what lets them convert to plain
    // function pointers.
    const struct {
        const char* words;
        int expected;
        int (*value)(Document* d, const Paragraph* p);
    } cases[] = {
        {"\\li3579140", 32767, [](Document* d, const Paragraph* p) { return int{FormatOf(d, p).leftIndent}; }},
        {"\\fi-3579140", -32767, [](Document* d, const Paragraph* p) { return int{FormatOf(d, p).firstIndent}; }},
        {"\\sb3579140", 32767, [](Document* d, const Paragraph* p) { return int{FormatOf(d, p).spaceBefore}; }},
        {"\\sl-20000", kLineSpacingExact | 11999,
         [](Document* d, const Paragraph* p) { return int{FormatOf(d, p).lineSpacing}; }},
        {"\\sl20000", kLineSpacingAtLeast | 11999,
         [](Document* d, const Paragraph* p) { return int{FormatOf(d, p).lineSpacing}; }},
        {"\\sl20000\\slmult1", 6000, [](Document* d, const Paragraph* p) { return int{FormatOf(d, p).lineSpacing}; }},
        // The table's anchor paragraph takes the row's left edge.
        {"\\trowd\\trleft-40000\\cellx2000\\intbl a\\cell\\row", -32767,
         [](Document* d, const Paragraph* p) { return int{FormatOf(d, p).leftIndent}; }},
        {"\\tx3579140", 32767,
         [](Document* d, const Paragraph* p) {
             const TabStopSet& tabs = d->tabSets.records[FormatOf(d, p).tabSet];
             // The -1 keeps a missing or extra stop from passing, as it equals no expected
             // position.
             return tabs.count == 1 ? int{tabs.stops[0].position} : -1;
         }},
        {"\\deftab3579140", 32767,
         [](Document* d, const Paragraph* p) {
             return int{d->tabSets.records[FormatOf(d, p).tabSet].defaultDistance};
         }},
        {"{\\*\\pn\\pnlvlbody\\pndec\\pnfs99999}", 27300,
         [](Document* d, const Paragraph* p) {
             const NumberingFormat& n = d->numberings.records[FormatOf(d, p).numbering];
             // 27300 units are 1638 points, the largest size accepted here.
             return int{d->charFormats.records[n.numberFormat].size};
         }},
        {"{\\colortbl;\\red300\\green-5\\blue128;}\\cf1", 0x8000FF,
         [](Document* d, const Paragraph* p) {
             // Components are limited one by one: red 300 becomes 255, green -5 becomes 0 and blue
             // 128 stays, which gives 0x8000FF.
             return static_cast<int>(GetPaletteColor(nullptr, BaseCharFormatOf(d, p).colour));
         }},
        // The largest offset the format holds in whole half points: 125 percent of 12 points.
        {" x{\\up3579140 y}", 125,
         [](Document*, const Paragraph* p) {
             // The offset comes back as an unsigned byte, and the cast restores its sign. 30 half
             // points of 24 make 125 percent, while 31 would make 129, beyond the 127 a signed
             // byte holds.
             for (const auto& [kind, value] : AttributeCodes(p))
                 if (kind == kKindOffset) return int{static_cast<int8_t>(value)};
             return 0;
         }},
    };
    for (const auto& c : cases) {
        Paragraph* p = First(std::string("{\\rtf1\\pard") + c.words + " y\\par}");
        ASSERT_NE(p, nullptr) << c.words;
        EXPECT_EQ(c.value(doc(), p), c.expected) << c.words;
    }
}

// A set takes 24 stops. The twenty-fifth is dropped and must not push out an earlier one.
TEST_F(RtfFormatsTest, TwentyFiveTabStopsKeepTheFirstTwentyFour) {
    std::string stops;
    for (int i = 1; i <= 25; ++i) stops += "\\tx" + std::to_string(i * 144);
    Paragraph* p = First("{\\rtf1\\pard" + stops + " x}");
    ASSERT_NE(p, nullptr);
    const TabStopSet& tabs = doc()->tabSets.records[FormatOf(doc(), p).tabSet];
    ASSERT_EQ(tabs.count, 24);
    // Stops stand 144 twips apart, which is 120 units, so the last one kept is the twenty-fourth,
    // at 2880.
    EXPECT_EQ(tabs.stops[23].position, 24 * 120);
}

}  // namespace
