#include "fields/note_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "fields/footnotes.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "layout/formatter/layout_records.h"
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

}  // namespace
