// Form fields and section breaks read, written and read again.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "document/formats/column_layout.h"
#include "document/formats/sections.h"
#include "document/model/inline_codes.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "fields/footnotes.h"
#include "objects/model/form_field_object.h"
#include "objects/model/object_placement.h"
#include "tests/interchange/rtf_writer/rtf_rewrite_fixture.h"

namespace {

// The first drop-down field of the main text.
const FormFieldObject* FirstDropDown(Document* d) {
    for (const Paragraph* p : FlowParagraphs(d->mainFlow)) {
        const char* anchor = std::find(p->text, p->text + p->length, static_cast<char>(kCodeAnchor));
        if (anchor == p->text + p->length) continue;
        const DocObject* object = ReadObjectAnchor(d, anchor, p->length - (anchor - p->text));
        if (object && object->kind == kObjectDropDown) return static_cast<const FormFieldObject*>(object);
    }
    return nullptr;
}

std::vector<std::string> Entries(const FormFieldObject* field) {
    std::vector<std::string> entries;
    const char* entry = field->entries;
    for (int32_t i = 0; entry && i < field->entryCount; ++i, entry += entries.back().size() + 1)
        entries.emplace_back(entry);
    return entries;
}

// The entry shown is the result the file names; without one (or with 25, none) the default.
TEST_F(RtfRewriteTest, ADropDownShowsTheEntryOfItsResult) {
    const struct {
        const char* words;
        int32_t shown;
    } cases[] = {
        {"\\ffres1\\ffdefres0", 1},
        {"\\ffdefres0\\ffres2", 2},
        {"\\ffres25\\ffdefres2", 2},
        {"\\ffdefres1", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        CheckRewrites(std::string("{\\rtf1 {\\field{\\*\\fldinst {FORMDROPDOWN {\\*\\formfield{\\fftype2") + c.words +
                          "{\\*\\ffl A}{\\*\\ffl B}{\\*\\ffl C}}}}}{\\fldrslt x}}\\par}",
                      [&](Document* d) {
                          const FormFieldObject* field = FirstDropDown(d);
                          ASSERT_NE(field, nullptr);
                          EXPECT_EQ(field->value, c.shown);
                      });
    }
}

// The vertical offset (percent of the size) in force at each footnote code of
// the paragraph, and at its last character.
std::vector<int> NoteOffsets(Document* d, const Paragraph* p) {
    const int base = BaseCharFormatOf(d, p).offset;
    int offset = base;
    std::vector<int> offsets;
    for (uint16_t at = 0; at < p->length; at = NextUnitOffset(p->text, p->length, at)) {
        const uint8_t c = static_cast<uint8_t>(p->text[at]);
        if (c == kCodeAttribute && p->text[at + 1] == kKindOffset) {
            const int value = static_cast<uint8_t>(p->text[at + 2]) | (static_cast<uint8_t>(p->text[at + 3]) << 8);
            offset = value == kValueToBase ? base : static_cast<int8_t>(value);
        }
        if (c == kCodeField && FieldKind(p->text + at) == kFieldFootnote) offsets.push_back(offset);
    }
    offsets.push_back(offset);
    return offsets;
}

// The paragraphs of the note whose reference is the paragraph's first field code; none without one.
std::vector<Paragraph*> FirstNoteParagraphs(Document* d, const Paragraph* p) {
    const char* reference = std::find(p->text, p->text + p->length, static_cast<char>(kCodeField));
    if (reference == p->text + p->length) return {};
    const auto* note = static_cast<const TextFrameObject*>(FootnoteFrameOfCode(d, reference));
    return note ? FlowParagraphs(note->flow) : std::vector<Paragraph*>{};
}

// An entry is one line of text however it is written: a paragraph mark in it,
// or more text than a paragraph collects at once, put part of it into the
// document's text before the field.
TEST_F(RtfRewriteTest, ADropDownKeepsEveryEntryWholeAndTheTextAroundIt) {
    const std::string longEntry(45000, 'x');
    const struct {
        std::string entries;
        std::vector<std::string> want;
    } cases[] = {
        {"{\\*\\ffl One}{\\*\\ffl }{\\*\\ffl Three}", {"One", "", "Three"}},
        {"{\\*\\ffl A\\par B}{\\*\\ffl C\\page D\\sect E\\cell F\\row}", {"AB", "CDEF"}},
        {"{\\*\\ffl " + longEntry + "}{\\*\\ffl Two}", {longEntry, "Two"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries.substr(0, 60));
        CheckRewrites(
            "{\\rtf1 Pick {\\field{\\*\\fldinst {FORMDROPDOWN {\\*\\formfield{\\fftype2\\ffdefres2"
            "{\\*\\ffname Pick}" +
                c.entries + "}}}}{\\fldrslt x}} end\\par}",
            [&](Document* d) {
                EXPECT_EQ(FlowTexts(d->mainFlow), std::vector<std::string>{"Pick  end"});
                const FormFieldObject* field = FirstDropDown(d);
                ASSERT_NE(field, nullptr);
                EXPECT_EQ(Entries(field), c.want);
                EXPECT_EQ(field->value, 2);
            });
    }
}

// Each section's pages keep the number they start at: 0 is such a number, the
// same number as the first section's is one too, and a negative start is
// numbering that continues.
TEST_F(RtfRewriteTest, TheFirstPageNumberStays) {
    const struct {
        const char* words;
        std::vector<int16_t> numbers;  // of the sections
    } cases[] = {
        {"\\pgnstart5\\sectd\\pgncont one", {5}},
        {"\\sectd\\pgnstarts7 one", {7}},
        {"\\sectd\\pgncont one", {1}},
        {"\\sectd\\pgnstarts0 one", {0}},
        {"\\pgnstart0\\sectd\\pgncont one", {0}},
        {"\\sectd\\pgnstarts-5 one", {1}},
        {"one\\sect\\sectd\\pgnrestart\\pgnstarts0\\marglsxn2000 two", {1, 0}},
        {"\\sectd\\pgnstarts5 one\\sect\\sectd\\pgnstarts5\\marglsxn2000 two", {5, 5}},
        {"\\sectd\\pgnstarts5 one\\sect\\sectd\\pgnstarts-2\\marglsxn2000 two", {5, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        CheckRewrites(std::string("{\\rtf1") + c.words + "\\par}", [&](Document* d) {
            std::vector<int16_t> numbers;
            for (int i = 0; i < d->sections.count; ++i) numbers.push_back(d->sections.records[i].firstPageNumber);
            EXPECT_EQ(numbers, c.numbers);
        });
    }
}

// A region of columns that starts a new page within a section is written as a
// section break to a new page; read back it stays a region of the one section.
// A break that brings a page of another size, or a header of its own, starts a section.
TEST_F(RtfRewriteTest, ARegionOfColumnsOnANewPageStaysInItsSection) {
    const struct {
        const char* between;
        bool newSection;
        const char* secondHeader;
    } cases[] = {
        {"\\sect\\sectd\\sbkcol\\cols2", false, "Head"},
        {"\\sect\\sectd\\sbkpage\\cols2", false, "Head"},
        {"\\sect\\sectd\\cols2\\pghsxn12240", true, nullptr},
        {"\\sect\\sectd\\cols2{\\header Other}", true, "Other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.between);
        CheckRewrites(std::string("{\\rtf1{\\header Head}one\\par") + c.between + " two\\par}", [&](Document* d) {
            const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
            ASSERT_EQ(paragraphs.size(), 2u);
            EXPECT_EQ(paragraphs[1]->section != paragraphs[0]->section, c.newSection);
            EXPECT_EQ(d->sections.count, c.newSection ? 2 : 1);
            const ColumnLayout& region = d->columnLayouts.records[paragraphs[1]->columnLayout];
            EXPECT_EQ(region.columnCount, 2);
            EXPECT_TRUE(region.flags & kColumnsNewPage);
            const TextFrameObject* header = FindSectionHeaderFooter(d, paragraphs[1]->section, kObjectHeaderFrame);
            if (!c.secondHeader) {
                EXPECT_EQ(header, nullptr);
                return;
            }
            ASSERT_NE(header, nullptr);
            EXPECT_EQ(FlowTexts(header->flow), std::vector<std::string>{c.secondHeader});
        });
    }
}

// A note's reference in the text and the number or mark its own text begins
// with stand raised, as other programs show them, however the file gives them;
// one the file lowers stays lowered. The text after each is not raised.
TEST_F(RtfRewriteTest, FootnoteReferencesAndTheirNumbersInTheNotesAreRaised) {
    const struct {
        const char* note;
        int reference;  // the sign of the reference's offset
    } cases[] = {
        {"\\chftn{\\footnote\\pard\\plain\\chftn Notetext.}", 1},
        {"{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} Notetext.}", 1},
        {"{\\super \\chftn{\\*\\footnote \\chftn\\pard\\plain Notetext.}}", 1},
        {"{\\super *}{\\footnote\\pard\\plain{\\super *} Notetext.}", 1},
        {"*{\\footnote\\pard\\plain{*} Notetext.}", 1},
        {"{\\dn6\\chftn}{\\footnote\\pard\\plain\\chftn Notetext.}", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        CheckRewrites(std::string("{\\rtf1 Alpha") + c.note + "Omega\\par}", [&](Document* d) {
            const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
            ASSERT_EQ(paragraphs.size(), 1u);
            const std::vector<int> text = NoteOffsets(d, paragraphs[0]);
            ASSERT_EQ(text.size(), 2u);
            EXPECT_EQ(text[0] > 0 ? 1 : text[0] < 0 ? -1 : 0, c.reference);
            EXPECT_EQ(text[1], 0) << "Omega";
            const std::vector<Paragraph*> noteText = FirstNoteParagraphs(d, paragraphs[0]);
            ASSERT_EQ(noteText.size(), 1u);
            const std::vector<int> own = NoteOffsets(d, noteText[0]);
            ASSERT_EQ(own.size(), 2u);
            EXPECT_GT(own[0], 0);
            EXPECT_EQ(own[1], 0) << "Notetext.";
        });
    }
}

// A footnote word after a header word in one group makes the group a note of the text around it.
TEST_F(RtfRewriteTest, AFootnoteWordAfterAHeaderWordMakesANoteOfTheTextAround) {
    CheckRewrites("{\\rtf1 Alpha{\\header\\footnote\\pard\\plain\\chftn Notetext.}Omega\\par}", [](Document* d) {
        const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
        ASSERT_EQ(paragraphs.size(), 1u);
        EXPECT_EQ(VisibleText(paragraphs[0]), "AlphaOmega");
        EXPECT_EQ(BaseCharFormatOf(d, paragraphs[0]).offset, 0) << "Alpha";
        const std::vector<int> text = NoteOffsets(d, paragraphs[0]);
        ASSERT_EQ(text.size(), 2u);
        EXPECT_GT(text[0], 0);
        EXPECT_EQ(text[1], 0) << "Omega";
    });
}

// Text a header's group gives before a footnote word in it stays in the paragraph around the group in its own
// size, and the text before it keeps the size it was read in.
TEST_F(RtfRewriteTest, TextOfAHeadersGroupMadeANoteKeepsItsSizeBesideTheTextBefore) {
    CheckRewrites("{\\rtf1 n\\fs8{\\header A\\b0\\footnote x}b\\par}", [](Document* d) {
        const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
        ASSERT_EQ(paragraphs.size(), 1u);
        EXPECT_EQ(VisibleText(paragraphs[0]), "nAb");
        EXPECT_EQ(BaseCharFormatOf(d, paragraphs[0]).size, 200) << "n";
        const auto codes = AttributeCodes(paragraphs[0]);
        ASSERT_FALSE(codes.empty());
        EXPECT_EQ(codes[0], std::make_pair(int{kKindSize}, 67)) << "A";
    });
}

// The number of a note without text is raised in the note's format, not in that of the text before it.
TEST_F(RtfRewriteTest, TheNumberOfAnEmptyNoteIsRaisedAfterLoweredText) {
    CheckRewrites("{\\rtf1 {\\sub x}\\b0{\\footnote}\\par}", [](Document* d) {
        const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
        ASSERT_EQ(paragraphs.size(), 1u);
        const std::vector<Paragraph*> noteText = FirstNoteParagraphs(d, paragraphs[0]);
        ASSERT_EQ(noteText.size(), 1u);
        EXPECT_GT(NoteOffsets(d, noteText[0])[0], 0);
    });
}

// A note whose own mark comes in a group holding more than its characters (a cell's end): the note's text
// begins with what follows the group, and the mark at its start is raised for that text's size, as in the
// same note without the group.
TEST_F(RtfRewriteTest, ANotesMarkIsRaisedForTheTextAfterItsGroup) {
    RtfReadResult plain = ReadRtfText(folder, "{\\rtf1 a{\\footnote\\fs3 h}b\\par}");
    ASSERT_EQ(plain.result, 1);
    const std::vector<Paragraph*> plainNote =
        FirstNoteParagraphs(plain.document.get(), FlowParagraphs(plain.document->mainFlow)[0]);
    ASSERT_EQ(plainNote.size(), 1u);
    const CharFormat plainFormat = BaseCharFormatOf(plain.document.get(), plainNote[0]);
    const int plainRaise = NoteOffsets(plain.document.get(), plainNote[0])[0];
    CheckRewrites("{\\rtf1 a{\\footnote{\\super a\\cell}\\fs3 h}b\\par}", [&](Document* d) {
        const std::vector<Paragraph*> noteText = FirstNoteParagraphs(d, FlowParagraphs(d->mainFlow)[0]);
        ASSERT_EQ(noteText.size(), 1u);
        EXPECT_EQ(VisibleText(noteText[0]), "h");
        EXPECT_EQ(BaseCharFormatOf(d, noteText[0]).size, plainFormat.size);
        EXPECT_EQ(BaseCharFormatOf(d, noteText[0]).offset, plainFormat.offset);
        EXPECT_EQ(NoteOffsets(d, noteText[0])[0], plainRaise);
    });
}

// A title page's own header and footer stand on its first page as frames; their
// paragraphs are written in the main text's section and region, so that no
// break and no empty paragraph is added around them on every save and read.
TEST_F(RtfRewriteTest, ATitlePagesOwnHeaderAndFooterAddNoBreaksWhenWritten) {
    CheckRewrites(
        "{\\rtf1\\sectd\\titlepg{\\headerf\\pard Title head\\par}{\\header\\pard Running head\\par}"
        "{\\footerf\\pard Title foot\\par}\\pard One\\par\\page\\pard Two\\par}",
        [](Document* d) {
            EXPECT_EQ(FlowTexts(d->mainFlow), (std::vector<std::string>{"One", "Two"}));
            EXPECT_EQ(d->sections.count, 1);
            const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
            ASSERT_EQ(paragraphs.size(), 2u);
            EXPECT_EQ(paragraphs[0]->columnLayout, paragraphs[1]->columnLayout);
            const TextFrameObject* header = FindSectionHeaderFooter(d, 0, kObjectHeaderFrame);
            ASSERT_NE(header, nullptr);
            EXPECT_EQ(FlowTexts(header->flow), std::vector<std::string>{"Running head"});
        });
}

// Left and right pages' own headers and footers: with facing pages they go to the section's lists of its
// odd (right) and even (left) pages and are written back so; without facing pages every page is a right page
// (the left page's header shows nowhere), and a plain header of facing pages is the right pages' alone.
TEST_F(RtfRewriteTest, LeftAndRightPagesKeepTheirOwnHeadersAndFooters) {
    const struct {
        const char* words;
        const char* groups;
        std::vector<std::string> rightHead, leftHead, rightFoot, leftFoot;
    } cases[] = {
        {"\\facingp",
         "{\\headerl\\pard Left head\\par}{\\headerr\\pard Right head\\par}"
         "{\\footerl\\pard Left foot\\par}{\\footerr\\pard Right foot\\par}",
         {"Right head"},
         {"Left head"},
         {"Right foot"},
         {"Left foot"}},
        {"", "{\\headerl\\pard Left head\\par}{\\headerr\\pard Right head\\par}", {"Right head"}, {}, {}, {}},
        {"\\facingp", "{\\header\\pard Head\\par}{\\footerl\\pard Left foot\\par}", {"Head"}, {}, {}, {"Left foot"}},
    };
    auto texts = [](Document* d, uint32_t which, int list) {
        const TextFrameObject* frame = FindSectionHeaderFooter(d, 0, which, list);
        return frame ? FlowTexts(frame->flow) : std::vector<std::string>{};
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.groups);
        const bool facing = c.words[0] != 0;
        CheckRewrites(std::string("{\\rtf1") + c.words + c.groups + "\\pard One\\par\\page\\pard Two\\par}",
                      [&](Document* d) {
                          EXPECT_EQ(FlowTexts(d->mainFlow), (std::vector<std::string>{"One", "Two"}));
                          EXPECT_EQ(d->sections.count, 1);
                          EXPECT_EQ((d->sections.records[0].flags & kSectionOddEvenLists) != 0, facing);
                          EXPECT_EQ(texts(d, kObjectHeaderFrame, 0), c.rightHead);
                          EXPECT_EQ(texts(d, kObjectHeaderFrame, 1), c.leftHead);
                          EXPECT_EQ(texts(d, kObjectFooterFrame, 0), c.rightFoot);
                          EXPECT_EQ(texts(d, kObjectFooterFrame, 1), c.leftFoot);
                      });
    }
}

// The text of the header a page of the section shows, on a right (0) or left (1) page; "-" where it shows none.
std::vector<std::string> PageSideHeader(Document* d, int section, int side) {
    const Section& record = d->sections.records[section];
    const PageObjectList* lists = SectionPageObjectLists(d, &record);
    for (const DocObject* o = lists ? lists[SectionListOfPage(record, side)].objects : nullptr; o; o = o->next)
        if (o->kind == kObjectTextFrame && (o->flags & kObjectHeaderFrame))
            return FlowTexts(static_cast<const TextFrameObject*>(o)->flow);
    return {"-"};
}

// Mirrored margins without facing pages: every page of each section shows its header, also where the
// header's paragraph is framed and its frame came before the header itself. The left pages of its section
// showed none, and the header of the other section was written for both sides of facing pages and came back
// as two.
TEST_F(RtfRewriteTest, MirroredMarginsWithoutFacingPagesShowTheHeaderOnEveryPage) {
    const struct {
        const char* body;
        std::vector<std::string> first, second;
    } cases[] = {
        {"{\\header a\\pvpg}b\\sect{\\header c}d\\par", {""}, {"c"}},
        {"{\\header c}b\\sect{\\header a\\pvpg}d\\par", {"c"}, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        CheckRewrites(std::string("{\\rtf1\\margmirror") + c.body + "}", [&](Document* d) {
            ASSERT_EQ(d->sections.count, 2);
            for (int side = 0; side < 2; ++side) {
                SCOPED_TRACE(side ? "left page" : "right page");
                EXPECT_EQ(PageSideHeader(d, 0, side), c.first);
                EXPECT_EQ(PageSideHeader(d, 1, side), c.second);
            }
            EXPECT_EQ(d->objectCount, 3);
        });
    }
}

}  // namespace
