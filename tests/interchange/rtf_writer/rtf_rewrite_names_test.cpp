// Font and style names, based-on links and raised text read,
// written and read again (the checks of rtf_rewrite_fixture.h).
#include <cstring>

#include "base/text/strings.h"
#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "editing/text/text_positions.h"
#include "objects/model/object_placement.h"
#include "platform/drawing/font_list.h"
#include "tests/interchange/rtf_writer/rtf_rewrite_fixture.h"

namespace {

// The font names the main text's paragraphs start in.
std::vector<std::string> StartFonts(Document* d) {
    std::vector<std::string> names;
    for (const Paragraph* p : FlowParagraphs(d->mainFlow))
        names.push_back(d->fonts.records[BaseCharFormatOf(d, p).font].name);
    return names;
}

TEST_F(RtfRewriteTest, FontNamesOfDamagedFontTablesAreReadAsTheirEntriesGiveThem) {
    const struct {
        const char* name;
        const char* table;
        std::vector<std::string> fonts;  // of f0 and f1
    } cases[] = {
        {"an entry without its ';'", "{\\f0 Arial}{\\f1 Courier New;}", {"Arial", "Courier New"}},
        {"the last entry without its ';'", "{\\f0 Arial;}{\\f1 Courier New}", {"Arial", "Courier New"}},
        {"a ';' given by number", "{\\f0 A\\'3bB;}{\\f1 Arial;}", {"A;B", "Arial"}},
        {"a byte given by number", "{\\f0 Caf\\'e9;}{\\f1 Arial;}", {"Caf\xE9", "Arial"}},
        {"braces", "{\\f0 Ar{ia}l;}{\\f1 Odd\\{x\\};}", {"Arial", "Odd{x}"}},
        {"alternative and panose groups",
         "{\\f0\\froman{\\*\\panose 02020603050405020304}Times New Roman;}{\\f1 Arial{\\*\\falt Helvetica};}",
         {"Times New Roman", "Arial"}},
        // It names no font a number can take: it must not take the number of the entry before it.
        {"an entry without its number", "{\\f0 Arial;}{Courier;}{\\f1 Symbol;}", {"Arial", "Symbol"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites(std::string("{\\rtf1\\deff0{\\fonttbl") + c.table + "}\\f0 a\\par\\pard\\f1 b\\par}",
                      [&](Document* d) { EXPECT_EQ(StartFonts(d), c.fonts); });
    }
}

// The name of the style a style is based on; "" for one based on itself or on nothing.
template <typename Pool>
std::string BaseName(const Pool& pool, int index) {
    const int base = pool.records[index].basedOn;
    return base == index || base < 0 || base >= pool.count ? "" : pool.records[base].name;
}

template <typename Pool>
int StyleNamed(const Pool& pool, const char* name) {
    for (int i = 0; i < pool.count; ++i)
        if (StrCmp(pool.records[i].name, name) == 0) return i;
    return -1;
}

TEST_F(RtfRewriteTest, StyleNamesAndTheStylesTheyAreBasedOnSurvive) {
    const std::string rtf =
        "{\\rtf1\\deff0{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0 Normal;}"
        "{\\s1\\sbasedon2\\b A\\'3bB;}{\\s2\\sbasedon0\\i Two;}{\\s3\\sbasedon3 Self;}{\\s4\\sbasedon9 Lost;}"
        "{\\s5 Open}{\\s6\\sbasedon5 After open;}"
        "{\\*\\cs7\\sbasedon8\\ul Under;}{\\*\\cs8\\sbasedon2\\b Strong;}}"
        "\\s1 a\\par\\s6 b\\par}";
    CheckRewrites(rtf, [](Document* d) {
        const struct {
            const char* name;
            const char* base;
        } paragraph[] = {{"A;B", "Two"},     {"Two", "Normal"},  {"Self", ""},
                         {"Lost", "Normal"}, {"Open", "Normal"}, {"After open", "Open"}};
        for (const auto& s : paragraph) {
            SCOPED_TRACE(s.name);
            const int index = StyleNamed(d->paraStyles, s.name);
            ASSERT_GE(index, 0);
            // Based on nothing and based on the first style give the same format.
            const std::string base = BaseName(d->paraStyles, index);
            EXPECT_EQ(base.empty() ? std::string(d->paraStyles.records[0].name) : base,
                      s.base[0] ? s.base : d->paraStyles.records[0].name);
        }
        EXPECT_EQ(StyleNamed(d->paraStyles, "A"), -1);
        const int under = StyleNamed(d->charStyles, "Under"), strong = StyleNamed(d->charStyles, "Strong");
        ASSERT_GE(under, 0);
        ASSERT_GE(strong, 0);
        EXPECT_EQ(BaseName(d->charStyles, under), "Strong");
        // A character style based on a paragraph style is based on no other character style.
        const std::string strongBase = BaseName(d->charStyles, strong);
        EXPECT_TRUE(strongBase.empty() || strongBase == d->charStyles.records[0].name) << strongBase;
    });
}

// A character style is its own, also where another style's name begins with its name or its name holds a
// bracket: it redefined that other style, the first style of all for a name whose second character is a bracket.
TEST_F(RtfRewriteTest, ACharacterStyleWhoseNameBeginsAnothersIsAStyleOfItsOwn) {
    CheckRewrites(
        "{\\rtf1{\\stylesheet{\\*\\cs7\\b Strong Emphasis;}{\\*\\cs8\\i Strong;}{\\*\\cs9\\ul [[;}}"
        "{\\cs8 a}{\\cs7 b}{\\cs9 c}\\par}",
        [](Document* d) {
            for (const char* name : {"Strong Emphasis", "Strong", "[["}) {
                SCOPED_TRACE(name);
                EXPECT_GE(StyleNamed(d->charStyles, name), 0);
            }
            EXPECT_STREQ(d->charStyles.records[0].name, "Normal");
        });
}

// A style keeps 23 characters of its name; the kept ones decide whether it is a built-in name.
TEST_F(RtfRewriteTest, ANameTooLongForAStyleIsCutBeforeItIsTakenForABuiltInName) {
    const std::string rtf =
        "{\\rtf1\\deff0{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0 Normal;}"
        "{\\s1 heading 100000001000000123ffff;}{\\*\\cs2 heading 123456789012345678x;}}"
        "\\s1 a\\par}";
    CheckRewrites(rtf, [](Document* d) {
        EXPECT_GE(StyleNamed(d->paraStyles, "Heading 100000001000000"), 0);
        EXPECT_GE(StyleNamed(d->charStyles, "Heading 123456789012345"), 0);
    });
}

TEST_F(RtfRewriteTest, AParagraphOfAStyleTheSheetDoesNotHoldIsNoHeading) {
    const std::string rtf =
        "{\\rtf1\\deff0{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0 Normal;}{\\s1 heading 1;}}"
        "\\s1 a\\par\\s2 b\\par}";
    CheckRewrites(rtf, [](Document* d) {
        const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
        ASSERT_EQ(paragraphs.size(), 2u);
        EXPECT_EQ(FormatOf(d, paragraphs[0]).outlineLevel, 1);
        EXPECT_EQ(FormatOf(d, paragraphs[1]).paraStyle, 0);
        EXPECT_EQ(FormatOf(d, paragraphs[1]).outlineLevel, 0);
    });
}

// A style reset in its definition keeps the format it is defined with: the document's widow control, given
// before the style sheet, is its paragraphs', which a style defined without the reset does not take either.
TEST_F(RtfRewriteTest, AStyleResetInItsDefinitionTakesNotTheDocumentsWidowControl) {
    const std::string rtf = "{\\rtf1\\widowctrl{\\stylesheet{\\s0 Normal;}{\\s1\\pard\\b Body;}}\\pard\\s1 a\\par}";
    CheckRewrites(rtf, [](Document* d) {
        const int body = StyleNamed(d->paraStyles, "Body");
        ASSERT_GE(body, 0);
        EXPECT_FALSE(d->paraFormats.records[d->paraStyles.records[body].paraFormat].flags & kParaWidowControl);
        const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
        ASSERT_EQ(paragraphs.size(), 1u);
        EXPECT_TRUE(FormatOf(d, paragraphs[0]).flags & kParaWidowControl);
    });
}

// A tab or a dash among the entries of a table read ahead of the text belongs to no paragraph: the first
// paragraph still starts in the format its text starts in.
TEST_F(RtfRewriteTest, ACharacterWordAmongTableEntriesLeavesTheFirstParagraphItsStartFormat) {
    for (const char* tables : {"{\\stylesheet{\\*\\cs10\\b R;}\\tab}", "{\\stylesheet{\\*\\cs10\\b R;}\\emdash}",
                               "{\\fonttbl{\\f0 Arial;}\\bullet}{\\stylesheet{\\*\\cs10\\b R;}}",
                               "{\\stylesheet{\\*\\cs10\\b R;}{\\*\\keycode\\endash}}"}) {
        SCOPED_TRACE(tables);
        CheckRewrites(std::string("{\\rtf1") + tables + "{\\cs10 A}s\\par}", [](Document* d) {
            const Paragraph* p = FlowParagraphs(d->mainFlow)[0];
            EXPECT_STREQ(d->charStyles.records[BaseCharFormatOf(d, p).style].name, "R");
        });
    }
}

// The offset (in percent of the size) and raised size of the text after the paragraph's first letter.
std::pair<int, int> RaiseAfterFirstLetter(Document* d) {
    // The first codes of the paragraph give the raise, those after "b" take it back.
    std::pair<int, int> raise{0, 0};
    bool offsetSeen = false, sizeSeen = false;
    for (const auto& [kind, value] : AttributeCodes(FlowParagraphs(d->mainFlow)[0])) {
        if (kind == kKindOffset && !offsetSeen) raise.first = static_cast<int8_t>(value);
        if (kind == kKindRaisedSize && !sizeSeen) raise.second = value;
        offsetSeen = offsetSeen || kind == kKindOffset;
        sizeSeen = sizeSeen || kind == kKindRaisedSize;
    }
    return raise;
}

TEST_F(RtfRewriteTest, RaisedAndLoweredTextKeepsItsReadValue) {
    const struct {
        const char* words;
        int offset;
    } cases[] = {
        // 12 points: the largest offset in whole half points is 30 half points, 125 percent.
        {"\\up126", 125},
        {"\\dn126", -125},
        {"\\fs48\\up200", 125},
        {"\\fs8\\dn30", -124},
        {"\\up6", 25},
        // Too little to show at the size.
        {"\\fs3276\\up1", 0},
        {"\\fs3000\\cs12", 0},
        // The raise is in half points whatever size follows it.
        {"\\up6\\fs30", 20},
        // So is a character style's: 4 half points of 4 points.
        {"\\fs8\\cs11", 49},
        // Also where a character style gives the size: 6 half points of 20 points.
        {"\\up6\\cs13", 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        CheckRewrites(std::string("{\\rtf1\\deff0{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\*\\cs11\\up4 "
                                  "Raised;}{\\*\\cs12\\dn3 Lowered;}{\\*\\cs13\\fs40 Big;}}a{") +
                          c.words + " b}c\\par}",
                      [&](Document* d) {
                          const std::pair<int, int> raise = RaiseAfterFirstLetter(d);
                          EXPECT_EQ(raise.first, c.offset);
                          // Text not raised has no size of raised text to lose.
                          EXPECT_TRUE(c.offset || raise.second == 0) << raise.second;
                      });
    }
}

// A group whose text is no text of the document (an index entry, a bookmark's name, a field's instruction, a
// drawn shape) drops the formats its own text gave with that text: raised text after it is raised.
TEST_F(RtfRewriteTest, TextAfterAGroupOfNoDocumentTextTakesItsOwnFormat) {
    for (const char* group : {"{\\xe \\super b\\bullet}", "{\\*\\bkmkstart \\super b\\emdash}",
                              "{\\xe {\\field\\super b}}", "{\\field{\\*\\fldinst {\\field{\\fldrslt\\super b}}}}",
                              "{\\shp \\super b\\tab}", "{\\shpgrp{\\shp \\super\\bullet}}"}) {
        SCOPED_TRACE(group);
        CheckRewrites(std::string("{\\rtf1 a") + group + "\\super c\\par}", [](Document* d) {
            const Paragraph* p = FlowParagraphs(d->mainFlow)[0];
            ASSERT_EQ(VisibleText(p), "ac");
            int offset = BaseCharFormatOf(d, p).offset;
            for (const auto& [kind, value] : AttributeCodes(p))
                if (kind == kKindOffset) offset = static_cast<int8_t>(value);
            EXPECT_EQ(offset, 25);
        });
    }
}

// An index entry's, a bookmark's or a header's word in the document's own group makes the rest of the file its
// text, as a group of its own would: the text before the word stays the main text's, and the entry or bookmark
// follows it.
TEST_F(RtfRewriteTest, AWordInTheDocumentsOwnGroupTakesTheRestOfTheFile) {
    const struct {
        const char* words;
        uint8_t kind;  // of the field code after the text; 0 for the header
    } cases[] = {{"\\xe", kFieldIndexEntry}, {"\\*\\bkmkstart", kFieldBookmark}, {"\\header", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        CheckRewrites(std::string("{\\rtf1 a\\par c") + c.words + " \\super b\\par}", [&](Document* d) {
            ASSERT_EQ(FlowTexts(d->mainFlow), (std::vector<std::string>{"a", "c"}));
            const Paragraph* p = FlowParagraphs(d->mainFlow)[1];
            if (!c.kind) {
                const TextFrameObject* header = FindSectionHeaderFooter(d, 0, kObjectHeaderFrame);
                ASSERT_NE(header, nullptr);
                EXPECT_EQ(FlowTexts(header->flow), std::vector<std::string>{"b"});
                EXPECT_EQ(p->length, 1);
                return;
            }
            // The text and the code alone: the formats the entry's text gave are not the main text's.
            ASSERT_EQ(static_cast<uint8_t>(p->text[1]), kCodeField);
            EXPECT_EQ(FieldKind(p->text + 1), c.kind);
            EXPECT_EQ(1 + InlineUnitLength(p->text + 1, p->length - 1), p->length);
        });
    }
}

// A shape's text, pictures and tabs are not the document's, nor do the ends of paragraphs, rows, pages or
// sections there end anything, also in a group inside the shape. A shape's or shape group's word in the document's own
// group makes the rest of the file the shape's; the text before it stays the main text's.
TEST_F(RtfRewriteTest, AShapeHoldsNoTextOfTheDocument) {
    const std::string shape = "{\\pict\\picwgoal99\\pichgoal99\\bin1 l}\\tab{\\row}\\page\\sect b\\par";
    const struct {
        const char* name;
        std::string body;
        std::vector<std::string> texts;
    } cases[] = {
        {"shape group word there", "a\\par c\\shpgrp" + shape, {"a", "c"}},
        {"shape word there", "a\\par c\\shp" + shape, {"a", "c"}},
        {"shape in a group", "a{\\shp" + shape + "}c\\par", {"ac"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites("{\\rtf1 " + c.body + "}", [&](Document* d) {
            EXPECT_EQ(FlowTexts(d->mainFlow), c.texts);
            EXPECT_EQ(FlowParagraphs(d->mainFlow).back()->length, static_cast<uint16_t>(c.texts.back().size()));
        });
    }
}

TEST_F(RtfRewriteTest, ARunChangedWithinItsCharacterStyleKeepsWhatItChanged) {
    const std::string rtf =
        "{\\rtf1\\deff0{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0 Normal;}{\\*\\cs10\\i Emph;}}"
        "a\\cs10\\i0 b\\b c\\par}";
    CheckRewrites(rtf, [](Document* d) {
        const Paragraph* p = FlowParagraphs(d->mainFlow)[0];
        const uint16_t c = static_cast<uint16_t>(p->length - 1);
        ASSERT_EQ(p->text[c], 'c');
        const CharFormat& f = d->charFormats.records[CharFormatAtOffset(d, p, c)];
        EXPECT_STREQ(d->charStyles.records[f.style].name, "Emph");
        EXPECT_FALSE(f.attributes & kAttrItalic);
        EXPECT_EQ(f.attributes & kAttrWeight, kAttrWeightBold);
    });
}

// A character style ends where its run does, also where the text after it is written after a field's groups
// or in a header's group, which give every attribute again.
TEST_F(RtfRewriteTest, TextAfterAFieldOrInAHeaderIsOutOfTheCharacterStyleBefore) {
    const struct {
        const char* body;
        bool header;  // the checked text "c" is the second section's header
    } cases[] = {
        {"a\\par{\\field{\\*\\fldinst INDEX}{\\fldrslt\\cs10 x\\par}}c\\par", false},
        {"a {\\cs10 b}\\sect{\\header c}d\\par", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        CheckRewrites(
            std::string("{\\rtf1{\\stylesheet{\\s0 Normal;}{\\*\\cs10\\b Strong;}}") + c.body + "}", [&](Document* d) {
                const TextFrameObject* header = c.header ? FindSectionHeaderFooter(d, 1, kObjectHeaderFrame) : nullptr;
                ASSERT_TRUE(header || !c.header);
                const std::vector<Paragraph*> paragraphs = FlowParagraphs(header ? header->flow : d->mainFlow);
                const Paragraph* p = header ? paragraphs.front() : paragraphs.back();
                ASSERT_EQ(p->text[p->length - 1], 'c');
                EXPECT_EQ(d->charFormats.records[CharFormatAtOffset(d, p, p->length - 1)].style, 0);
            });
    }
}

}  // namespace
