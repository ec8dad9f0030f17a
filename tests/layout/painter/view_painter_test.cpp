#include "layout/painter/view_painter.h"

#include <gtest/gtest.h>

#include "document/formats/borders.h"
#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/text_frames.h"
#include "layout/formatter/formatter_state.h"
#include "layout/formatter/layout_records.h"
#include "layout/painter/line_drawing.h"
#include "layout/painter/paint_resources.h"
#include "layout/painter/selection_marks.h"
#include "tests/support/layout_document.h"
#include "tests/support/painted_document.h"
#include "tests/support/painted_view.h"
#include "tests/support/program_resources.h"
#include "views/document_view.h"

namespace {

class PaintedPages : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override { ASSERT_EQ(sample.Build(), 1); }
    PaintedDocument sample;
};

TEST_F(PaintedPages, PagesAtTwoZoomsShowTheTextBordersAndFramesWhereTheLayoutPutThem) {
    Document* doc = sample.doc();
    ASSERT_GE(sample.d.PageCount(), 2);
    for (int zoom : {1200, 2400}) {
        PaintedView screen(doc, zoom);
        DocumentView* view = screen.view();
        EXPECT_GT(screen.PaintInBands(), 1) << "a window is painted in several bands";
        screen.Save(zoom == 1200 ? "painted_page_100" : "painted_page_50");

        // The heading's text lies where its row is, and the margin left of it stays empty.
        const LineRecord& heading = sample.heading->lines[0];
        const RECT text = screen.OnScreen(0, TextBox(heading));
        EXPECT_GT(screen.Ink(text), 20) << zoom;
        const RECT margin = screen.OnScreen(0, RECT{100, heading.textTop, heading.x - 100, heading.textTop + 200});
        EXPECT_EQ(screen.Ink(margin), 0) << zoom;

        // The box of the bordered paragraph: its left border is a black line
        // down the whole paragraph, its inside is shaded.
        const LineRecord& boxed = sample.boxed->lines[0];
        const BorderSet& set = doc->borderSets.records[sample.borderSet];
        const int32_t borderLeft = boxed.segmentLeft - set.distances[0] - set.left.width;
        const RECT border = screen.OnScreen(0, RECT{borderLeft, boxed.textTop, borderLeft + 1, boxed.textTop + 1});
        const LineRecord& lastRow = sample.boxed->lines[sample.boxed->lineCount - 1];
        const RECT bottom = screen.OnScreen(0, RECT{0, lastRow.textTop + lastRow.textHeight, 1, 0});
        for (int y = border.top; y < bottom.top; ++y) EXPECT_EQ(screen.Pixel(border.left, y), 0u) << zoom << " " << y;
        const RECT inside = screen.OnScreen(0, RECT{borderLeft + 40, boxed.textTop - 60, 0, 0});
        EXPECT_NE(screen.Pixel(inside.left, inside.top), 0xFFFFFFu) << "shaded";

        // The two columns: text in both, none in the space between them.
        const LineRecord& left = sample.columns[0]->lines[0];
        const LineRecord* first = nullptr;
        for (const Paragraph* p : sample.columns)
            for (int i = 0; i < p->lineCount && !first; ++i)
                if (LineColumn(p->lines[i]) == 1) first = &p->lines[i];
        ASSERT_NE(first, nullptr);
        const LineRecord& rightRow = *first;
        EXPECT_EQ(LineColumn(left), 0);
        EXPECT_EQ(rightRow.rowTop, left.rowTop) << "both columns start at the region's top";
        EXPECT_GT(screen.Ink(screen.OnScreen(0, TextBox(rightRow))), 10) << zoom;
        const RECT gap = screen.OnScreen(
            0, RECT{left.segmentRight + 30, left.rowTop, rightRow.segmentLeft - 30, left.rowTop + 1000});
        EXPECT_EQ(screen.Ink(gap), 0) << zoom;

        // The frames: their text inside their inner area.
        for (TextFrameObject* frame : {sample.frame, sample.turned}) {
            const RECT box = screen.OnScreen(
                0, RECT{frame->x + 80, frame->y + 80, frame->x + frame->width - 80, frame->y + frame->height - 80});
            if (box.bottom <= 480 && box.right <= 640) {
                EXPECT_GT(screen.Ink(box), 20) << zoom;
            }
        }
        (void)view;
    }
}

TEST_F(PaintedPages, ASelectionIsInvertedAndInvertingItAgainRestoresTheScreen) {
    PaintedView screen(sample.doc(), 1200);
    screen.PaintInBands();
    DocumentView* view = screen.view();
    Paragraph* p = sample.styledRuns;
    view->currentFlow = sample.doc()->mainFlow;
    CursorState from = {}, to = {};
    from.state = to.state = 2;
    from.position = TextPosition{p, p->ordinal, 0, 0, 0, 0, 0};
    to.position = TextPosition{p, p->ordinal, p->lines[0].textLength, 0, 0, 0, 0};
    from.x = p->lines[0].x;
    to.x = static_cast<int16_t>(p->lines[0].x + p->lines[0].width / 2);
    const LineRecord& r = p->lines[0];
    const RECT rect = screen.OnScreen(0, RECT{from.x, r.rowTop, to.x, r.rowTop + r.rowAdvance});
    std::vector<uint32_t> before;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) before.push_back(screen.Pixel(x, y));
    InvertTextSelection(view->context, sample.doc()->mainFlow, view, -1, &from, &to);
    size_t i = 0, inverted = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) inverted += screen.Pixel(x, y) == (~before[i++] & 0xFFFFFF);
    EXPECT_GT(inverted, before.size() * 9 / 10);
    screen.Save("selection_inverted");
    InvertTextSelection(view->context, sample.doc()->mainFlow, view, -1, &to, &from);
    i = 0;
    size_t restored = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) restored += screen.Pixel(x, y) == before[i++];
    EXPECT_EQ(restored, before.size());
}

TEST(PaintedRows, ARowOfABlockBeyondTheDeviceRangeIsNotDrawnWithAnotherBlocksTransform) {
    OpenProgramResources();
    LayoutDocument d;
    // Exact spacing of 2000 units: five rows to a page, the 40th page some
    // 42,000 pixels down, beyond 16-bit device coordinates.
    const int tall = d.ParaFormatWith([](ParaFormat& f) { f.lineSpacing = kLineSpacingExact | 2000; });
    for (int i = 0; i < 225; ++i) d.Add("Row of text", tall);
    ASSERT_EQ(d.Layout(), 1);
    PaintedView screen(d.doc(), 1200);
    DocumentView* view = screen.view();
    TextFlow* flow = d.doc()->mainFlow;
    Paragraph* near = flow->firstParagraph;
    Paragraph* far = near;
    while (far->next && LinePage(far->lines[0]) < 40) far = far->next;
    far = far->next;  // the page's second row: the screen is blank where another page would put it
    ASSERT_EQ(LinePage(far->lines[0]), 40);
    ASSERT_GT(far->lines[0].rowTop, near->lines[0].rowTop);
    // A view without a window takes every block as visible.
    const HWND window = view->window;
    view->window = nullptr;
    const TextPosition first = {near, near->ordinal, 0, 0, 0, 0, 0};
    formatterState.visibilityPage = -1;
    DrawTextLine(flow, view, &first);
    EXPECT_GT(screen.Ink(screen.OnScreen(0, TextBox(near->lines[0]))), 10) << "a row of the first page is drawn";
    // Where the first page's transformation would put the far row.
    const RECT stale = screen.OnScreen(0, TextBox(far->lines[0]));
    ASSERT_LT(stale.bottom, 480);
    EXPECT_EQ(screen.Ink(stale), 0);
    const TextPosition beyond = {far, far->ordinal, 0, 0, 0, 0, 0};
    formatterState.visibilityPage = -1;
    DrawTextLine(flow, view, &beyond);
    EXPECT_EQ(screen.Ink(stale), 0);
    view->window = window;
}

}  // namespace
