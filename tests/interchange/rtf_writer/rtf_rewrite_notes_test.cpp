// Footnotes read, written and read again.
#include <string>
#include <utility>
#include <vector>

#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/text_frames.h"
#include "fields/footnotes.h"
#include "layout/formatter/attribute_codes.h"
#include "objects/model/object_placement.h"
#include "tests/interchange/rtf_writer/rtf_rewrite_fixture.h"

namespace {

// The paragraph's first note reference, else NULL.
const char* NoteReference(const Paragraph* p) {
    for (uint16_t at = 0; at < p->length; at = NextUnitOffset(p->text, p->length, at))
        if (static_cast<uint8_t>(p->text[at]) == kCodeField && FieldKind(p->text + at) == kFieldFootnote)
            return p->text + at;
    return nullptr;
}

// The flow of the note whose reference is the paragraph's first field code.
const TextFlow* NoteFlow(Document* document, const Paragraph* p) {
    const char* code = NoteReference(p);
    if (!code) return nullptr;
    const DocObject* frame = FootnoteFrameOfCode(document, code);
    if (!frame || frame->kind != kObjectTextFrame) return nullptr;
    return static_cast<const TextFrameObject*>(frame)->flow;
}

std::vector<std::string> NoteTexts(Document* document, const Paragraph* p) {
    const TextFlow* flow = NoteFlow(document, p);
    return flow ? FlowTexts(flow) : std::vector<std::string>{};
}

// The main text's one paragraph, checked to show the text; NULL where the text has more paragraphs.
const Paragraph* OnlyParagraph(Document* document, const char* text) {
    const std::vector<Paragraph*> paragraphs = FlowParagraphs(document->mainFlow);
    EXPECT_EQ(paragraphs.size(), 1u);
    if (paragraphs.size() != 1) return nullptr;
    EXPECT_EQ(VisibleText(paragraphs[0]), text);
    return paragraphs[0];
}

// The raise in force at each of the paragraph's note references: its format's, changed by the codes before it.
std::vector<int> OffsetsAtReferences(Document* document, const Paragraph* p) {
    const int base = BaseCharFormatOf(document, p).offset;
    int offset = base;
    std::vector<int> offsets;
    for (uint16_t at = 0; at < p->length; at = NextUnitOffset(p->text, p->length, at)) {
        if (static_cast<uint8_t>(p->text[at]) == kCodeField && FieldKind(p->text + at) == kFieldFootnote)
            offsets.push_back(offset);
        if (static_cast<uint8_t>(p->text[at]) != kCodeAttribute || p->text[at + 1] != kKindOffset) continue;
        const int value = static_cast<uint8_t>(p->text[at + 2]) | static_cast<uint8_t>(p->text[at + 3]) << 8;
        offset = value == kValueToBase ? base : value;
    }
    return offsets;
}

// The note codes in a flow: in a note's text, its own code and those of the notes it holds.
int NoteCodes(const TextFlow* flow) {
    int count = 0;
    for (const Paragraph* p = flow->firstParagraph; p; p = p->next)
        for (uint16_t at = 0; at < p->length; at = NextUnitOffset(p->text, p->length, at))
            count += static_cast<uint8_t>(p->text[at]) == kCodeField && FieldKind(p->text + at) == kFieldFootnote;
    return count;
}

// The program's notes hold no notes: one inside a note's text is passed over, also inside a field there.
TEST_F(RtfRewriteTest, ANoteInsideANoteIsPassedOver) {
    const struct {
        const char* name;
        const char* note;
        std::vector<std::string> texts;
    } cases[] = {
        {"in the note's text", "{\\chftn} Note{\\chftn}{\\footnote two\\par}three", {" Notethree"}},
        {"in a field's result",
         "{\\chftn} Note{\\field{\\fldrslt x{\\chftn}{\\footnote two\\par}}}three",
         {" Notexthree"}},
        {"in a header's group in a field", "{\\chftn} Note{\\field{\\header\\footnote two\\par}}three", {" Notethree"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites(std::string("{\\rtf1 a{\\chftn}{\\footnote ") + c.note + "}b\\par}", [&](Document* d) {
            const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
            ASSERT_EQ(paragraphs.size(), 1u);
            EXPECT_EQ(VisibleText(paragraphs[0]), "ab");
            EXPECT_EQ(NoteTexts(d, paragraphs[0]), c.texts);
            const TextFlow* note = NoteFlow(d, paragraphs[0]);
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(NoteCodes(note), 1) << "the note's own code alone";
        });
    }
}

// A paragraph mark in a field of a note's text ends a paragraph of the note, with the note's text before
// the field: none of it goes to the main text.
TEST_F(RtfRewriteTest, AParagraphMarkInAFieldOfANoteEndsTheNotesParagraph) {
    CheckRewrites("{\\rtf1 a{\\chftn}{\\footnote{\\chftn} x{\\field{y\\par}}z}b\\par}", [](Document* d) {
        const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
        ASSERT_EQ(paragraphs.size(), 1u);
        EXPECT_EQ(VisibleText(paragraphs[0]), "ab");
        EXPECT_EQ(NoteTexts(d, paragraphs[0]), (std::vector<std::string>{" xy", "z"}));
    });
}

// A note's own mark is its characters: a bookmark or a tab read among them stays out of it.
TEST_F(RtfRewriteTest, ANoteKeepsTheCharactersOfItsOwnMark) {
    CheckRewrites("{\\rtf1 a{\\super *}{\\footnote{\\super *{\\*\\bkmkstart b}{\\*\\bkmkend b}\\tab} Note.}b\\par}",
                  [](Document* d) {
                      const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
                      ASSERT_EQ(paragraphs.size(), 1u);
                      const char* code = NoteReference(paragraphs[0]);
                      ASSERT_NE(code, nullptr);
                      EXPECT_STREQ(FieldData(code) + kFootnoteMarkOffset, "*");
                      EXPECT_EQ(NoteTexts(d, paragraphs[0]), std::vector<std::string>{" Note."});
                  });
}

// The run before a note without a number is its mark, also where no group in the note says it again; a
// group after the note's text is text, not the mark.
TEST_F(RtfRewriteTest, ANoteTakesTheRunBeforeItAsItsMark) {
    const struct {
        const char* note;
        const char* mark;
        const char* text;
    } cases[] = {
        {"x{\\footnote a}", "x", "a"},
        {"x{\\footnote a{\\super\\chftn}}", "x", "a"},
        {"x{\\footnote a{\\super y}}", "x", "ay"},
        {"x{\\footnote{\\super y} a}", "y", " a"},
        // A footnote word in the mark's group: the mark is what came before it.
        {"x{\\footnote{y\\footnote c} a}", "y", " a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        CheckRewrites(std::string("{\\rtf1 ") + c.note + "b\\par}", [&](Document* d) {
            const Paragraph* p = OnlyParagraph(d, "b");
            ASSERT_NE(p, nullptr);
            const char* code = NoteReference(p);
            ASSERT_NE(code, nullptr);
            EXPECT_STREQ(FieldData(code) + kFootnoteMarkOffset, c.mark);
            EXPECT_EQ(NoteTexts(d, p), std::vector<std::string>{c.text});
        });
    }
}

// Text that is no text of the document (a bookmark's name, an index entry, a field's instruction) read just
// before a note word is no mark of the note: the note is numbered, and the text and codes before it stay.
TEST_F(RtfRewriteTest, TextOutsideTheDocumentsTextIsNoNotesMark) {
    for (const char* between : {"{\\*\\bkmkstart m}", "{\\xe e}", "{\\field{\\*\\fldinst PAGE}}"}) {
        SCOPED_TRACE(between);
        CheckRewrites(std::string("{\\rtf1 x") + between + "{\\footnote a}b\\par}", [&](Document* d) {
            const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
            ASSERT_EQ(paragraphs.size(), 1u);
            EXPECT_EQ(VisibleText(paragraphs[0]).substr(0, 1), "x");
            const char* code = NoteReference(paragraphs[0]);
            ASSERT_NE(code, nullptr);
            EXPECT_TRUE(IsNumberedNoteMark(code));
            EXPECT_EQ(NoteTexts(d, paragraphs[0]), std::vector<std::string>{"a"});
        });
    }
}

// Nor is a field's text in an index entry, also before the first text: the paragraph took the format of the
// text before that run, where there was none, a format of nothing (its text shown at no size).
TEST_F(RtfRewriteTest, AFieldsTextInAnIndexEntryIsNoNotesMark) {
    CheckRewrites("{\\rtf1{\\xe{\\field p}}{\\footnote a}b\\par}", [](Document* d) {
        const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
        ASSERT_EQ(paragraphs.size(), 1u);
        EXPECT_EQ(BaseCharFormatOf(d, paragraphs[0]).size, 200);
        const char* code = NoteReference(paragraphs[0]);
        ASSERT_NE(code, nullptr);
        EXPECT_TRUE(IsNumberedNoteMark(code));
    });
}

// A note in the result of an index or a table of contents belongs to its reference: its paragraphs are no
// part of the result, and the result goes on after the note.
TEST_F(RtfRewriteTest, ANoteInTheResultOfAnIndexLeavesTheResultWhole) {
    for (const char* field : {"INDEX", "TOC \\\\o \"1-3\""}) {
        SCOPED_TRACE(field);
        CheckRewrites(std::string("{\\rtf1 {\\field{\\*\\fldinst ") + field +
                          "}{\\fldrslt a{\\chftn}{\\footnote x\\par y}b\\par c\\par}}d\\par}",
                      [](Document* d) {
                          const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
                          ASSERT_EQ(FlowTexts(d->mainFlow), (std::vector<std::string>{"ab", "c", "d"}));
                          const uint16_t result = kParaIndexResult | kParaContentsResult;
                          EXPECT_TRUE(paragraphs[0]->flags & result);
                          EXPECT_TRUE(paragraphs[1]->flags & result);
                          EXPECT_FALSE(paragraphs[2]->flags & result);
                          EXPECT_EQ(NoteTexts(d, paragraphs[0]), (std::vector<std::string>{"x", "y"}));
                      });
    }
}

// An index's result after a note in the paragraph the field stands in: the result's paragraphs take the
// format of their own text, and the note's reference in the paragraph around the field stays raised.
TEST_F(RtfRewriteTest, AnIndexAfterANoteLeavesTheReferenceRaised) {
    CheckRewrites("{\\rtf1 a{\\footnote n}{\\field{\\*\\fldinst INDEX}{\\fldrslt\\fs8 x\\par}}b\\par}",
                  [](Document* d) {
                      const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
                      ASSERT_EQ(FlowTexts(d->mainFlow), (std::vector<std::string>{"x", "b"}));
                      EXPECT_EQ(BaseCharFormatOf(d, paragraphs[0]).size, 67);
                      EXPECT_EQ(OffsetsAtReferences(d, paragraphs[1]), std::vector<int>{25});
                  });
}

// An index whose instruction word stands in the field's own group ends with that group: it has no result, and the
// group around it, the text's or a note's, is none; the text after it became the index's.
TEST_F(RtfRewriteTest, AnIndexWithItsInstructionInTheFieldsOwnGroupHasNoResult) {
    CheckRewrites(
        "{\\rtf1 a{\\field\\fldinst INDEX}b\\par c{\\chftn}{\\footnote n{\\field\\fldinst INDEX}o\\par p}\\par}",
        [](Document* d) {
            const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
            ASSERT_EQ(FlowTexts(d->mainFlow), (std::vector<std::string>{"ab", "c"}));
            for (const Paragraph* p : paragraphs) EXPECT_FALSE(p->flags & kParaIndexResult);
            const TextFlow* note = NoteFlow(d, paragraphs[1]);
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(FlowTexts(note), (std::vector<std::string>{"no", "p"}));
        });
}

// A word that would make the rest of an index's result group an entry is passed over, as in a header's own
// group, also where the result is a group the instruction stands in: the entry's end gave the text before the
// field the format of the text after it, its size lost and its raise taken at another size.
TEST_F(RtfRewriteTest, AnEntryWordInAnIndexsResultGroupLeavesTheTextBeforeItsFormat) {
    for (const char* field :
         {"{\\field\\fs20 a{\\super b\\fldinst INDEX}\\xe c}", "{\\field{\\fs20 a{\\super b\\fldinst INDEX}\\xe c}}"}) {
        SCOPED_TRACE(field);
        CheckRewrites(std::string("{\\rtf1") + field + "\\par}", [](Document* d) {
            const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
            ASSERT_FALSE(paragraphs.empty());
            EXPECT_EQ(VisibleText(paragraphs.back()), "ab");
            EXPECT_EQ(BaseCharFormatOf(d, paragraphs.back()).size, 167);
        });
    }
}

// An index field in the result of another keeps the paragraph around it for itself: the outer result still
// goes back to the paragraph its field stands in, whose note reference stays raised.
TEST_F(RtfRewriteTest, AnIndexInTheResultOfAnIndexLeavesTheReferenceRaised) {
    CheckRewrites(
        "{\\rtf1 a{\\footnote n}{\\field{\\*\\fldinst INDEX}{\\fldrslt x{\\field{\\*\\fldinst INDEX}}}}b\\par}",
        [](Document* d) {
            const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
            ASSERT_EQ(FlowTexts(d->mainFlow), (std::vector<std::string>{"x", "b"}));
            EXPECT_EQ(OffsetsAtReferences(d, paragraphs[1]), std::vector<int>{25});
        });
}

// An index field in the middle of a paragraph of another's result ends no paragraph: the text before it keeps
// its own format rather than that of the inner result's text, and a style given there stays. A paragraph mark
// in the inner result ends the paragraph with the text before the field, which kept the format of the text
// after the mark.
TEST_F(RtfRewriteTest, AnIndexInsideAnIndexResultKeepsTheParagraphsFormats) {
    const struct {
        const char* inner;
        std::vector<std::string> texts;
    } cases[] = {
        {"\\fs8 l}}", {"adl"}},
        {" l\\par}}m", {"adl", "m"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inner);
        CheckRewrites(
            std::string("{\\rtf1{\\stylesheet{\\cs11\\b Strong;}}{\\field{\\*\\fldinst INDEX}{\\fldrslt a{\\cs11 "
                        "d{\\field{\\*\\fldinst INDEX}{\\fldrslt") +
                c.inner + "}}}}",
            [&](Document* d) {
                const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
                ASSERT_EQ(FlowTexts(d->mainFlow), c.texts);
                const CharFormat base = BaseCharFormatOf(d, paragraphs[0]);
                EXPECT_EQ(base.size, 200);
                EXPECT_EQ(base.style, 0);
            });
    }
}

// Words that must act on nothing: those of the group after a note whose mark is longer than one character,
// which readers pass over whole, a paragraph mark or cell's end in a group whose text is dropped (also in a
// field or entry there) or in a shape's, a header's word with a note in a picture's properties or in a shape,
// and a paragraph mark, cell's or row's end or table's word in a field's instruction or in a field in an index
// entry. The text around them stays one paragraph, and a note's reference stands raised.
TEST_F(RtfRewriteTest, WordsInAGroupPassedOverOrDroppedLeaveTheTextAroundIt) {
    const struct {
        const char* body;
        const char* text;
        const char* mark;  // of the paragraph's note; NULL without one, empty for a numbered note
    } cases[] = {
        {"bc{\\footnote n}{\\nestcell }d", "d", "bc"},
        {"bc{\\footnote n}{\\row }d", "d", "bc"},
        {"bc{\\footnote n}{\\up0\\par }d", "d", "bc"},
        {"a{\\chftn}{\\footnote n}{\\*{\\field r\\par}}b", "ab", ""},
        {"a{\\chftn}{\\footnote n}{\\shp{\\*\\shpinst}{\\shprslt x\\par}}b", "ab", ""},
        {"a{\\chftn}{\\footnote n}{\\shpgrp{\\par}}b", "ab", ""},
        {"{\\footnote n}{\\shp\\intbl}b", "b", ""},
        {"a{\\pict{\\picprop{\\header\\footnote m}}}{\\chftn}{\\footnote n}b", "ab", ""},
        {"a{\\shp{\\header\\footnote m}}{\\chftn}{\\footnote n}b", "ab", ""},
        {"a{\\chftn}{\\footnote n}{\\xe{\\field x\\row}}b", "ab", ""},
        {"a{\\chftn}{\\footnote n}{\\xe{\\field x\\intbl}}b", "ab", ""},
        {"a{\\chftn}{\\footnote n}{\\xe\\footnote{\\xe x}\\row}b", "ab", ""},
        {"{\\super x}a{\\*\\f\\cell}b", "xab", nullptr},
        {"{\\super x}a{\\nonesttables\\nestcell}b", "xab", nullptr},
        {"{\\super x}a{\\*\\f\\cell\\footnote n}b", "xab", ""},
        {"{\\super x}a{\\field{\\*\\fldinst {\\par}}}{\\footnote n}b", "xab", ""},
        {"{\\super x}a{\\field{\\*\\fldinst{}\\cell}}{\\footnote n}b", "xab", ""},
        {"{\\super x}a{\\field{\\fldinst n\\row}}{\\footnote n}b", "xab", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        CheckRewrites(std::string("{\\rtf1 ") + c.body + "\\par}", [&](Document* d) {
            const Paragraph* p = OnlyParagraph(d, c.text);
            ASSERT_NE(p, nullptr);
            const char* code = NoteReference(p);
            ASSERT_EQ(code != nullptr, c.mark != nullptr);
            if (!code) return;
            if (c.mark[0]) {
                EXPECT_STREQ(FieldData(code) + kFootnoteMarkOffset, c.mark);
            }
            EXPECT_EQ(OffsetsAtReferences(d, p), std::vector<int>{25}) << "the reference stands raised";
        });
    }
}

// A footnote word in a header's group makes the group a note of the text around it; what the group gave
// before the word, a note among it, stays in that text, and each reference there stands raised.
TEST_F(RtfRewriteTest, ANoteOfAHeadersGroupFollowsTheNotesTheGroupGaveBefore) {
    for (const char* body :
         {"{\\header{{\\footnote x};}b\\footnote y}", "a{\\header{{\\footnote x};}b\\footnote y}c\\par"}) {
        SCOPED_TRACE(body);
        CheckRewrites(std::string("{\\rtf1 ") + body + "}", [&](Document* d) {
            const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
            ASSERT_FALSE(paragraphs.empty());
            EXPECT_EQ(OffsetsAtReferences(d, paragraphs[0]), (std::vector<int>{25, 25}));
        });
    }
}

// A header's group that a footer word goes on in: the header's text is the header's, the footer's the footer's,
// and the paragraph the group interrupted goes on in its own formats, its note's reference raised.
TEST_F(RtfRewriteTest, AFooterWordInAHeadersGroupEndsTheHeader) {
    const struct {
        const char* body;
        const char* text;
    } cases[] = {
        {"{\\footnote n}{\\header x\\footer y}b", "b"},
        {"a{\\chftn}{\\footnote n}{\\header x\\footer y}b", "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        CheckRewrites(std::string("{\\rtf1 ") + c.body + "\\par}", [&](Document* d) {
            const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
            ASSERT_EQ(paragraphs.size(), 1u);
            EXPECT_EQ(VisibleText(paragraphs[0]), c.text);
            EXPECT_EQ(OffsetsAtReferences(d, paragraphs[0]), std::vector<int>{25});
            const TextFrameObject* header = FindSectionHeaderFooter(d, 0, kObjectHeaderFrame);
            const TextFrameObject* footer = FindSectionHeaderFooter(d, 0, kObjectFooterFrame);
            ASSERT_NE(header, nullptr);
            ASSERT_NE(footer, nullptr);
            EXPECT_EQ(FlowTexts(header->flow), std::vector<std::string>{"x"});
            EXPECT_EQ(FlowTexts(footer->flow), std::vector<std::string>{"y"});
        });
    }
}

// A footnote word in a note's own group makes no note in the note: the note goes on with the text after the
// word, and the references before and of it stand raised.
TEST_F(RtfRewriteTest, AFootnoteWordInANotesOwnGroupIsPassedOver) {
    CheckRewrites("{\\rtf1 {\\footnote }{>\\footnote >\\footnote y}x\\par}", [&](Document* d) {
        const Paragraph* p = OnlyParagraph(d, "x");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(OffsetsAtReferences(d, p), (std::vector<int>{25, 25}));
        const char* last = nullptr;
        for (uint16_t at = 0; at < p->length; at = NextUnitOffset(p->text, p->length, at))
            if (static_cast<uint8_t>(p->text[at]) == kCodeField && FieldKind(p->text + at) == kFieldFootnote)
                last = p->text + at;
        ASSERT_NE(last, nullptr);
        EXPECT_STREQ(FieldData(last) + kFootnoteMarkOffset, ">");
        const DocObject* frame = FootnoteFrameOfCode(d, last);
        ASSERT_TRUE(frame && frame->kind == kObjectTextFrame);
        EXPECT_EQ(FlowTexts(static_cast<const TextFrameObject*>(frame)->flow), std::vector<std::string>{">y"});
    });
}

// A cell's end in a shape or a shape group's own group, whose text is not read, ends no paragraph, nor does
// a field there make text or end a paragraph: the text before the shape, a note's raised reference among it,
// stays one paragraph with the text after it.
TEST_F(RtfRewriteTest, ACellsEndInAShapeEndsNoParagraph) {
    const struct {
        const char* body;
        const char* text;
        std::vector<int> offsets;
    } cases[] = {
        {"{\\footnote}{\\shp\\cell}x", "x", {25}},
        {"a{\\shp x\\nestcell}b", "ab", {}},
        {"{\\footnote}{\\shpgrp\\cell}x", "x", {25}},
        {"{\\footnote}{\\shpgrp{\\shp}{\\cell}}x", "x", {25}},
        {"a{\\shpgrp x\\nestcell}b", "ab", {}},
        {"{\\footnote}{\\shp{\\field\\par}}x", "x", {25}},
        {"{\\footnote}{\\shpgrp{\\field{\\fldrslt\\cell}}}x", "x", {25}},
        {"a{\\shp{\\field{\\fldrslt y}}}b", "ab", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        CheckRewrites(std::string("{\\rtf1 ") + c.body + "\\par}", [&](Document* d) {
            const Paragraph* p = OnlyParagraph(d, c.text);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(OffsetsAtReferences(d, p), c.offsets);
        });
    }
}

// A note word amid the group of an index's or contents' field takes the group from the field's result, which
// ends there: the paragraph the field stands in goes on, and the note's reference is raised as any other. An
// index's field in the result of another began no paragraph of its own, and leaves the result's as it is.
TEST_F(RtfRewriteTest, ANoteWordAmidAnIndexFieldsGroupIsRaisedAsAnyReference) {
    const struct {
        const char* body;
        std::vector<std::string> texts;
        std::vector<int> offsets;  // at the references of the first paragraph
    } cases[] = {
        {"{\\footnote x} {\\field{\\fldinst INDEX}\\footnote y} b", {"  b"}, {25, 25}},
        {"{\\footnote x} {\\field{\\fldinst TOC}\\footnote y} b", {"  b"}, {25, 25}},
        {"{\\field{\\fldinst INDEX}{\\field{\\fldinst INDEX}\\footnote y}} b", {"", " b"}, {25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        CheckRewrites(std::string("{\\rtf1 ") + c.body + "\\par}", [&](Document* d) {
            const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
            std::vector<std::string> texts;
            for (const Paragraph* p : paragraphs) texts.push_back(VisibleText(p));
            ASSERT_EQ(texts, c.texts);
            EXPECT_EQ(OffsetsAtReferences(d, paragraphs[0]), c.offsets);
            // The ordinary scale: a result's end restored no format where none was kept.
            EXPECT_EQ(BaseCharFormatOf(d, paragraphs[0]).scale, 50);
        });
    }
}

// A form field's text word in a header's group leaves the header a header: the paragraph it interrupted goes
// on, its note's reference raised.
TEST_F(RtfRewriteTest, AFormFieldTextWordInAHeadersGroupKeepsTheHeader) {
    CheckRewrites("{\\rtf1{\\footnote}{\\header\\ffl}x\\par}", [&](Document* d) {
        const Paragraph* p = OnlyParagraph(d, "x");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(OffsetsAtReferences(d, p), std::vector<int>{25});
    });
}

// A word that would make the rest of its group something other than text (a shape, an entry, a bookmark's
// or form field's name, a label) later in a note's, header's or footer's own group is passed over: the note
// keeps its text, and the references of the paragraph the group interrupted stay raised.
TEST_F(RtfRewriteTest, AWordMakingAHeadersOrNotesGroupOtherIsPassedOver) {
    const struct {
        const char* body;
        std::vector<std::string> noteTexts;
        std::vector<int> offsets;
    } cases[] = {
        {"{\\footnote\\shp y}{\\footnote}x", {"y"}, {25, 25}},
        {"{\\footnote\\xe y}{\\footnote}x", {"y"}, {25, 25}},
        {"{\\footnote\\ffname y}{\\footnote}x", {"y"}, {25, 25}},
        {"{\\footnote\\pntext y}{\\footnote}x", {"y"}, {25, 25}},
        {"{\\footnote}{\\header\\bkmkstart y}x", {""}, {25}},
        {"{\\footnote}{\\footer\\shpgrp y}x", {""}, {25}},
        {"{\\footnote}{\\header\\info y}x", {""}, {25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        CheckRewrites(std::string("{\\rtf1 ") + c.body + "\\par}", [&](Document* d) {
            const Paragraph* p = OnlyParagraph(d, "x");
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(OffsetsAtReferences(d, p), c.offsets);
            EXPECT_EQ(NoteTexts(d, p), c.noteTexts);
        });
    }
}

// A table word in a field of an index entry or a bookmark's name, which hold no text of the document, begins no
// table: the paragraph before the entry goes on, its note's reference raised.
TEST_F(RtfRewriteTest, ATableWordInAFieldOfAnEntryBeginsNoTable) {
    for (const char* body :
         {"{\\footnote}{\\xe{\\field\\intbl y}}x", "{\\footnote}{\\bkmkstart{\\field{\\fldrslt\\intbl}}}x"}) {
        SCOPED_TRACE(body);
        CheckRewrites(std::string("{\\rtf1 ") + body + "\\par}", [&](Document* d) {
            const Paragraph* p = OnlyParagraph(d, "x");
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(OffsetsAtReferences(d, p), std::vector<int>{25});
        });
    }
}

// A picture's data word after the picture's group has ended, in a header's or footer's group, leaves the group
// the header's: the paragraph it interrupted goes on, its note's reference raised.
TEST_F(RtfRewriteTest, APicturesDataWordAfterThePictureLeavesAHeaderAHeader) {
    for (const char* body : {"{\\footnote{\\pict}}{\\header\\pngblip y}x", "{\\pict}{\\footnote}{\\footer\\bin1 y}x"}) {
        SCOPED_TRACE(body);
        CheckRewrites(std::string("{\\rtf1 ") + body + "\\par}", [&](Document* d) {
            const Paragraph* p = OnlyParagraph(d, "x");
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(OffsetsAtReferences(d, p), std::vector<int>{25});
        });
    }
}

}  // namespace
