#include "fields/note_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "fields/footnotes.h"
#include "interchange/rtf_writer/rtf_writer.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/formatter_state.h"
#include "layout/formatter/layout_device.h"
#include "layout/painter/border_drawing.h"
#include "tests/support/host_folder.h"
#include "tests/support/painted_view.h"
#include "tests/support/program_resources.h"
#include "tests/support/rtf_read.h"

namespace {

class NoteLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    Document* Read(const std::string& rtf) {
        if (read.document) FreeScreenFonts(read.document.get());
        read = ReadRtfText(folder, rtf);
        EXPECT_EQ(read.result, 1);
        Document* d = read.document.get();
        if (!LayoutDevice()) SetCurrentPrinter(nullptr);
        d->fontContext = LayoutDevice();
        InvalidateFlowLayout(d->mainFlow, nullptr, kInvalidateNoReuse);
        EXPECT_EQ(FormatFlowCompletely(d->mainFlow, nullptr), 1);
        return d;
    }
    static const char* MarkOf(const Paragraph* p, int nth) {
        for (uint16_t at = 0; at < p->length && p->text[at]; at = NextUnitOffset(p->text, p->length, at)) {
            if (static_cast<uint8_t>(p->text[at]) == kCodeField && FieldKind(p->text + at) == kFieldFootnote &&
                nth-- == 0)
                return FieldData(p->text + at) + kFootnoteMarkOffset;
        }
        return nullptr;
    }
    static TextFrameObject* Frame(const NoteEntry& note) { return static_cast<TextFrameObject*>(note.frame); }
    static int32_t Separator(const Document* d) {
        return BorderWidth(&d->noteSeparator) + d->noteStoredSetting + d->noteSeparatorDistance;
    }
    // Paragraphs of filler text, one row each.
    static std::string Filler(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += "Filler row " + std::to_string(i) + "\\par ";
        return text;
    }
    void TearDown() override {
        if (read.document) FreeScreenFonts(read.document.get());
    }
    HostFolder folder;
    RtfReadResult read;
};

TEST_F(NoteLayout, NotesStandAtTheFootOfTheirPageAndTheTextEndsAboveThem) {
    Document* d = Read(
        "{\\rtf1 Text{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Note text.} more{\\super *}"
        "{\\footnote\\pard{\\super *} Starred.} end\\par}");
    ASSERT_EQ(d->notes.count, 2);
    const NoteEntry& first = d->notes.records[0];
    const NoteEntry& second = d->notes.records[1];
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(second.number, 2);  // a note with its own mark is counted too
    EXPECT_EQ(first.page, 0);
    EXPECT_EQ(second.page, 0);
    Paragraph* text = d->mainFlow->firstParagraph;
    EXPECT_STREQ(MarkOf(text, 0), "1");
    EXPECT_STREQ(MarkOf(text, 1), "*");
    // The numbered note's own mark in its text shows its number too.
    EXPECT_STREQ(MarkOf(Frame(first)->flow->firstParagraph, 0), "1");
    // The second note stands on the bottom margin, the first right above it.
    const Section& s = d->sections.records[0];
    const int32_t margin = s.margins[3];
    TextFrameObject* a = Frame(first);
    TextFrameObject* b = Frame(second);
    EXPECT_EQ(b->y + b->distances[1] + second.height, s.pageRect[3] - margin);
    EXPECT_EQ(a->y + a->distances[1] + first.height, b->y + b->distances[1]);
    EXPECT_EQ(a->x, s.margins[0] - a->distances[0]);
    EXPECT_EQ(d->mainFlow->pageRecords[0].insets[3], margin + Separator(d) + first.height + second.height);
    EXPECT_EQ(d->pages[0].firstNote, 0);
    // The row with the references shows the marks and is laid out anew on every pass.
    bool variable = false;
    for (int i = 0; i < text->lineCount; ++i) variable = variable || (text->lines[i].flags & kLineVariable);
    EXPECT_TRUE(variable);
    // On screen the note's text stands in its frame at the page's foot.
    PaintedView screen(d, 4800);
    screen.PaintInBands();
    screen.Save("footnotes_at_page_foot");
    const RECT inner = {b->x + b->margins[0], b->y + b->distances[1], b->x + b->width - b->margins[2],
                        b->y + b->distances[1] + second.height};
    EXPECT_GT(screen.Ink(screen.OnScreen(0, inner)), 0);
}

TEST_F(NoteLayout, NotesPushTheTextOnAndRestartTheirNumbersOnEachPage) {
    const std::string note = "{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} A note.}";
    Document* d = Read("{\\rtf1\\ftnrstpg First" + note + "\\par " + Filler(40) + "Second" + note + "\\par " +
                       Filler(40) + "Third" + note + " and" + note + "\\par}");
    ASSERT_EQ(d->notes.count, 4);
    std::vector<int32_t> pages, numbers;
    for (int i = 0; i < d->notes.count; ++i) {
        pages.push_back(d->notes.records[i].page);
        numbers.push_back(d->notes.records[i].number);
    }
    ASSERT_GE(d->mainFlow->pageCount, 3);
    EXPECT_NE(pages[0], pages[1]);
    EXPECT_NE(pages[1], pages[2]);
    EXPECT_EQ(pages[2], pages[3]);
    EXPECT_EQ(numbers, (std::vector<int32_t>{1, 1, 1, 2}));
    // Every row of a page ends above its note area.
    const Section& s = d->sections.records[0];
    for (Paragraph* p = d->mainFlow->firstParagraph; p && p->next; p = p->next) {
        for (int i = 0; i < p->lineCount; ++i) {
            const LineRecord& r = p->lines[i];
            const PageRecord& block = d->mainFlow->pageRecords[LinePage(r)];
            EXPECT_LE(r.rowTop + r.textHeight, block.rect[3] - block.rect[1] - block.insets[3]);
        }
    }
    for (int page = 0; page < d->mainFlow->pageCount; ++page) {
        int32_t heights = 0;
        for (int i = 0; i < d->notes.count; ++i)
            if (d->notes.records[i].page == page) heights += d->notes.records[i].height;
        const int32_t expected = heights ? s.margins[3] + Separator(d) + heights : s.margins[3];
        EXPECT_EQ(d->mainFlow->pageRecords[page].insets[3], expected) << page;
    }
    // Laid out again from the middle, the list and the pages are the same.
    Paragraph* middle = d->mainFlow->firstParagraph;
    for (int i = 0; i < 30; ++i) middle = middle->next;
    TextPosition at{middle, middle->ordinal, 0, 0, 0, 0, 0};
    middle->flags |= 0x8000;
    ASSERT_EQ(InvalidateFlowLayout(d->mainFlow, &at, 0), 1);
    ASSERT_EQ(FormatFlowCompletely(d->mainFlow, nullptr), 1);
    ASSERT_EQ(d->notes.count, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d->notes.records[i].page, pages[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(d->notes.records[i].number, numbers[static_cast<size_t>(i)]) << i;
    }
}

TEST_F(NoteLayout, EndNotesFollowTheTextOnItsLastPage) {
    Document* d = Read("{\\rtf1\\endnotes Text{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} The end note.}\\par " +
                       Filler(10) + "}");
    ASSERT_EQ(d->notePlacement, 1);
    ASSERT_EQ(d->notes.count, 1);
    const NoteEntry& note = d->notes.records[0];
    const int last = d->mainFlow->pageCount - 1;
    EXPECT_EQ(note.page, last);
    EXPECT_EQ(d->pages[last].firstNote, 0);
    // Below the last row, after the separator.
    Paragraph* p = d->mainFlow->firstParagraph;
    while (p->next && p->next->next) p = p->next;
    const LineRecord& row = p->lines[p->lineCount - 1];
    TextFrameObject* frame = Frame(note);
    EXPECT_EQ(frame->y + frame->distances[1], row.rowTop + row.rowAdvance + Separator(d));
    // The page's text area does not give way to the note.
    EXPECT_LT(d->mainFlow->pageRecords[last].insets[3], Separator(d) + note.height);
}

// The last row of a paragraph's text and where the text below it starts.
const LineRecord& LastRow(const Paragraph* p) { return p->lines[p->lineCount - 1]; }
int32_t Below(const LineRecord& row) { return row.rowTop + row.rowAdvance; }
int32_t NoteTop(const NoteEntry& note) {
    const auto* frame = static_cast<const TextFrameObject*>(note.frame);
    return frame->y + frame->distances[1];
}

TEST_F(NoteLayout, EndNotesFollowTheTextOfTheirSectionOrOfTheWholeDocument) {
    const std::string first = "{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} First note.}";
    const std::string second = "{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Second note.}";
    for (const char* placement : {"\\endnotes", "\\enddoc"}) {
        SCOPED_TRACE(placement);
        Document* d = Read(std::string("{\\rtf1") + placement + " Alpha" + first + "\\par " + Filler(3) +
                           "\\sect\\sectd\\sbkpage Beta" + second + "\\par " + Filler(3) + "}");
        ASSERT_EQ(d->notes.count, 2);
        const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
        // Notes after each section keep the break a section; after the whole document it may start a region.
        const uint16_t breakFlag = d->notePlacement == 1 ? kParaSectionStart : kParaColumnRegion;
        auto start = std::find_if(paragraphs.begin(), paragraphs.end(),
                                  [breakFlag](const Paragraph* p) { return (p->flags & breakFlag) != 0; });
        ASSERT_NE(start, paragraphs.end());
        ASSERT_NE(start, paragraphs.begin());
        const LineRecord& endOfFirst = LastRow(*(start - 1));
        const LineRecord& endOfText = LastRow(paragraphs.back());
        const NoteEntry& a = d->notes.records[0];
        const NoteEntry& b = d->notes.records[1];
        // Notes after the text take no room at the foot of the pages.
        for (int page = 0; page < d->mainFlow->pageCount; ++page) {
            EXPECT_EQ(d->mainFlow->pageRecords[page].insets[3], d->sections.records[d->pages[page].section].margins[3])
                << page;
        }
        EXPECT_EQ(a.number, 1);
        EXPECT_EQ(b.number, 2);
        const int last = d->mainFlow->pageCount - 1;
        EXPECT_EQ(LinePage(endOfText), last);
        EXPECT_EQ(b.page, last);
        if (d->notePlacement == 1) {
            // The first section's note stands below its text, before the next section's page.
            EXPECT_EQ(a.page, LinePage(endOfFirst));
            EXPECT_EQ(NoteTop(a), Below(endOfFirst) + Separator(d));
            EXPECT_GT(LinePage((*start)->lines[0]), a.page);
            EXPECT_EQ(d->pages[a.page].firstNote, 0);
            EXPECT_EQ(NoteTop(b), Below(endOfText) + Separator(d));
            EXPECT_EQ(d->pages[last].firstNote, 1);
            // On screen the first note's text stands below its section's text.
            PaintedView screen(d, 4800);
            screen.PaintInBands();
            screen.Save("end_notes_after_their_section");
            const auto* frame = static_cast<const TextFrameObject*>(a.frame);
            const RECT inner = {frame->x + frame->margins[0], NoteTop(a), frame->x + frame->width - frame->margins[2],
                                NoteTop(a) + a.height};
            EXPECT_GT(screen.Ink(screen.OnScreen(a.page, inner)), 0);
        } else {
            ASSERT_EQ(d->notePlacement, 2);
            EXPECT_EQ(a.page, last);
            EXPECT_EQ(NoteTop(a), Below(endOfText) + Separator(d));
            EXPECT_EQ(NoteTop(b), NoteTop(a) + a.height);
            EXPECT_EQ(d->pages[last].firstNote, 0);
        }
    }
}

// Inserts words at a paragraph's start and marks the layout stale there.
void InsertWords(Document* d, Paragraph* p, const std::string& words) {
    const std::string text = words + std::string(p->text, p->length);
    ASSERT_EQ(SetParagraphTextLength(p, static_cast<uint16_t>(text.size())), 1);
    std::memcpy(p->text, text.data(), text.size());
    p->text[text.size()] = 0;
    TextPosition from{p, p->ordinal, 0, 0, 0, 0, 0};
    ASSERT_EQ(InvalidateFlowLayout(d->mainFlow, &from, kInvalidatePosition), 1);
}

int StepsToFinish(Document* d, int limit) {
    int steps = 0;
    while (d->mainFlow->formatState > kFlowLaidOutState && steps < limit && FormatStep(d->mainFlow, nullptr) != 0)
        ++steps;
    return steps;
}

struct Layout {
    std::string rows;                         // the bytes of every row record
    std::vector<std::vector<int32_t>> notes;  // page, number, height, offset, ordinal per note
    std::vector<std::vector<int16_t>> pages;  // bottom inset, first note per page
};

Layout LayoutOf(const Document* d) {
    Layout layout;
    for (const Paragraph* p = d->mainFlow->firstParagraph; p; p = p->next)
        layout.rows.append(reinterpret_cast<const char*>(p->lines), p->lineCount * sizeof(LineRecord));
    for (int i = 0; i < d->notes.count; ++i) {
        const NoteEntry& n = d->notes.records[i];
        layout.notes.push_back({n.page, n.number, n.height, n.offset, n.ordinal});
    }
    for (int i = 0; i < d->mainFlow->pageCount; ++i)
        layout.pages.push_back({d->mainFlow->pageRecords[i].insets[3], static_cast<int16_t>(d->pages[i].firstNote)});
    return layout;
}

// After a relayout: the rows, notes and pages of a full layout match it.
void ExpectAsAFullLayout(Document* d) {
    const Layout incremental = LayoutOf(d);
    InvalidateFlowLayout(d->mainFlow, nullptr, kInvalidateNoReuse);
    ASSERT_EQ(FormatFlowCompletely(d->mainFlow, nullptr), 1);
    const Layout full = LayoutOf(d);
    EXPECT_TRUE(incremental.rows == full.rows);
    EXPECT_EQ(incremental.notes, full.notes);
    EXPECT_EQ(incremental.pages, full.pages);
}

// Thousands of notes are all numbered and placed at the foot of their pages,
// and an edit lays out only what moved: the list as it stood is kept whole.
// A numbered note keeps its last number as its mark once laid out; RTF gets
// it as a number that readers give anew, and an own mark as its text. Read
// back, the first note is numbered again and the second keeps its star.
TEST_F(NoteLayout, NumberedNotesGoToRtfAsNumbersAndOwnMarksAsText) {
    const std::string notes =
        "{\\rtf1 Text{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Note text.} more{\\super *}"
        "{\\footnote\\pard{\\super *} Starred.} end\\par}";
    Document* d = Read(notes);
    ASSERT_STREQ(MarkOf(d->mainFlow->firstParagraph, 0), "1");
    ASSERT_EQ(WriteRtfDocument(d, folder.text("notes.rtf").c_str(), kRtfModeOrdinary), 1);
    const std::string rtf = folder.read("notes.rtf");
    size_t numbers = 0;
    for (size_t at = rtf.find("\\chftn"); at != std::string::npos; at = rtf.find("\\chftn", at + 1)) ++numbers;
    EXPECT_EQ(numbers, 2u) << rtf;  // the reference and the mark in the note
    EXPECT_NE(rtf.find("{*{\\footnote"), std::string::npos) << rtf;

    Document* again = Read(rtf);
    const Paragraph* text = again->mainFlow->firstParagraph;
    ASSERT_NE(MarkOf(text, 1), nullptr);
    EXPECT_TRUE(IsNumberedNoteMark(MarkOf(text, 0) - 4 - kFootnoteMarkOffset));
    EXPECT_STREQ(MarkOf(text, 0), "1");
    EXPECT_FALSE(IsNumberedNoteMark(MarkOf(text, 1) - 4 - kFootnoteMarkOffset));
    EXPECT_STREQ(MarkOf(text, 1), "*");
}

TEST_F(NoteLayout, TwoThousandNotesAreAllNumberedAndPlaced) {
    const std::string note = "{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} A note.}";
    auto rows = [&note](int count) {
        std::string body;
        for (int i = 0; i < count; ++i)
            body += "Row " + std::to_string(i) + note + note + note + note + "\\par Filler\\par ";
        return "{\\rtf1 " + body + "}";
    };
    Document* d = Read(rows(500));
    ASSERT_EQ(d->notes.count, 2000);
    const Section& s = d->sections.records[0];
    int32_t page = 0;
    for (int i = 0; i < d->notes.count; ++i) {
        const NoteEntry& n = d->notes.records[i];
        ASSERT_EQ(n.number, i + 1);
        ASSERT_GE(n.page, page);
        page = n.page;
        ASSERT_EQ(Frame(n)->page, n.page);
        ASSERT_EQ(Frame(n)->noteNumber, i + 1);
        // In the page's note area, above the bottom margin.
        const PageRecord& block = d->mainFlow->pageRecords[n.page];
        ASSERT_GE(NoteTop(n), block.rect[3] - block.rect[1] - block.insets[3]);
        ASSERT_LE(NoteTop(n) + n.height, s.pageRect[3] - s.margins[3]);
        ASSERT_STREQ(MarkOf(n.paragraph, i % 4), std::to_string(i + 1).c_str());
        ASSERT_STREQ(MarkOf(Frame(n)->flow->firstParagraph, 0), std::to_string(i + 1).c_str());
    }
    ASSERT_LT(page, d->mainFlow->pageCount);
    const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
    InsertWords(d, paragraphs[201], "Some ");
    EXPECT_LT(StepsToFinish(d, 100000), 10);
    EXPECT_EQ(d->keptNoteCount, 0);
    ExpectAsAFullLayout(d);
    // Past the most notes a document lists, references keep their stored
    // marks and their notes are not listed.
    d = Read(rows(600));
    ASSERT_EQ(d->notes.count, 2331);
    EXPECT_EQ(d->notes.records[2330].number, 2331);
    for (Paragraph* p = d->notes.records[2330].paragraph->next; p; p = p->next)
        for (int i = 0; i < 4 && MarkOf(p, i); ++i) EXPECT_STREQ(MarkOf(p, i), "");
}

// A relayout of a document with notes stops where the rows and the notes
// behind them stand as before, and gives what a full layout gives; an edit
// that moves notes to other pages lays out on, also when a second edit
// interrupts it.
TEST_F(NoteLayout, ARelayoutStopsWhereRowsAndNotesStandAsBefore) {
    const std::string note = "{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} A note.}";
    std::string body;
    for (int i = 0; i < 150; ++i) body += "Filler row " + std::to_string(i) + (i % 15 == 7 ? note : "") + "\\par ";
    Document* d = Read("{\\rtf1\\ftnrstpg " + body + "}");
    ASSERT_EQ(d->notes.count, 10);
    ASSERT_GE(d->mainFlow->pageCount, 4);
    const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
    std::string longer;
    for (int i = 0; i < 60; ++i) longer += "many more words ";
    const struct {
        int paragraph;
        std::string words;
        int interruptAt;  // a second edit after that many steps, -1 none
        bool settles;
    } edits[] = {
        {3, "Some ", -1, true},    // no note in it
        {22, "More ", -1, true},   // its note stays listed as it was
        {40, longer, -1, false},   // rows and notes move on to later pages
        {50, longer, 3, false},    // interrupted by an edit before it
        {70, "Words ", -1, true},  // after all that the list is whole again
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.paragraph);
        InsertWords(d, paragraphs[static_cast<size_t>(edit.paragraph)], edit.words);
        if (edit.interruptAt >= 0) {
            ASSERT_EQ(StepsToFinish(d, edit.interruptAt), edit.interruptAt);
            InsertWords(d, paragraphs[static_cast<size_t>(edit.paragraph - 10)], "Interrupting ");
        }
        const int steps = StepsToFinish(d, 100000);
        ASSERT_LE(d->mainFlow->formatState, kFlowLaidOutState);
        if (edit.settles) {
            EXPECT_LT(steps, 10);
        }
        EXPECT_EQ(d->keptNoteCount, 0);
        ExpectAsAFullLayout(d);
        EXPECT_EQ(d->notes.count, 10);
    }
}

// Random edits of a document whose notes stand at the page foot, after each
// section or after the whole text: every relayout gives the rows, notes and
// pages of a full layout.
TEST_F(NoteLayout, RandomEditsLayOutAsAFullLayoutDoes) {
    const std::string note = "{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} A note of some words.}";
    for (const char* placement : {"\\ftnbj", "\\endnotes", "\\enddoc"}) {
        SCOPED_TRACE(placement);
        std::mt19937 random(7);
        std::string body;
        for (int i = 0; i < 120; ++i) {
            if (i == 60) body += "\\sect\\sectd\\sbkpage ";
            body += "Row " + std::to_string(i) + (random() % 6 == 0 ? note : "") + " text\\par ";
        }
        // Half-inch margins, as the pages these edits were chosen for had.
        Document* d =
            Read(std::string("{\\rtf1\\margl720\\margr720\\margt720\\margb720") + placement + " " + body + "}");
        const int32_t notes = d->notes.count;
        ASSERT_GT(notes, 5);
        const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
        for (int edit = 0; edit < 30; ++edit) {
            SCOPED_TRACE(edit);
            InsertWords(d, paragraphs[random() % paragraphs.size()], std::string(1 + random() % 150, 'w') + " ");
            StepsToFinish(d, 100000);
            ASSERT_LE(d->mainFlow->formatState, kFlowLaidOutState);
            ExpectAsAFullLayout(d);
            if (HasFailure()) return;
            ASSERT_EQ(d->notes.count, notes);
        }
    }
}

}  // namespace
