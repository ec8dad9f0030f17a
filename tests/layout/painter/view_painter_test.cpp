#include "layout/painter/view_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "document/formats/borders.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/objects/text_frames.h"
#include "fields/fields.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/formatter_state.h"
#include "layout/formatter/object_layout.h"
#include "layout/painter/display_options.h"
#include "layout/painter/line_drawing.h"
#include "layout/painter/object_drawing.h"
#include "layout/painter/paint_resources.h"
#include "layout/painter/selection_marks.h"
#include "objects/interface/link_tool.h"
#include "objects/model/ole_object.h"
#include "platform/drawing/drawing_context.h"
#include "tables/model/cell_selection.h"
#include "tables/model/table.h"
#include "tests/support/device/reference_image.h"
#include "tests/support/layout_document.h"
#include "tests/support/painted_document.h"
#include "tests/support/painted_view.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_table.h"
#include "wince/windows.h"

namespace {

// A point as an empty rectangle, for converting it to the screen.
RECT At(int32_t x, int32_t y) { return RECT{x, y, x, y}; }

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
        const std::string shot = screen.Save(zoom == 1200 ? "painted_page_100" : "painted_page_50");
        // The whole page as it looks: anything the checks below do not reach (a
        // lost run, a shifted line, a wrong font) changes it. Glyph edges may
        // differ with another font rasteriser.
        if (zoom == 1200) {
            EXPECT_EQ(CompareWithReference(shot, "painted_page_100", kFontTolerance), "");
        }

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
        const RECT inside = screen.OnScreen(0, At(borderLeft + 40, boxed.textTop - 60));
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

TEST_F(PaintedPages, ANoteFrameIsDrawnBelowTheSeparatorAndAHiddenNoteShowsARedBar) {
    Document* doc = sample.doc();
    const int16_t area[4] = {1200, 11300, 9000, 12000};
    TextFrameObject* note = CreateInlineFrameObject(doc, nullptr, area, -1, 0, 0);
    ASSERT_NE(note, nullptr);
    note->x = 1200;
    note->y = 11300;
    note->width = 7800;
    note->height = 700;
    for (int16_t& margin : note->margins) margin = 60;
    note->page = 0;
    auto* notes = static_cast<NoteEntry*>(DocumentAlloc(doc, sizeof(NoteEntry)));
    ASSERT_NE(notes, nullptr);
    *notes = NoteEntry{note, sample.heading, sample.heading->ordinal, 0, 0, 1, 700};
    doc->notes.records = notes;
    doc->notes.count = 1;
    doc->hasNotes = 1;
    doc->pages[0].firstNote = 0;
    doc->noteSeparator = Border{kBorderSingle, 0, 17, 0, 0, 0};
    doc->noteSeparatorLeft = 0;
    doc->noteSeparatorRight = 3000;
    doc->noteSeparatorDistance = 100;
    // The separator: from the note's inner left to its inner right less the
    // right indent, 100 units above its inner top.
    for (bool hidden : {false, true}) {
        if (hidden) note->flags |= 0x0400;
        PaintedView screen(doc, 1200);
        screen.view()->scrollY = 7000;
        screen.PaintInBands();
        screen.Save(hidden ? "hidden_note" : "note_separator");
        const RECT line = screen.OnScreen(0, RECT{1260, 11260, 5940, 11260});
        int longest = 0;
        for (int y = line.top - 2; y <= line.top + 2; ++y) {
            int black = 0;
            for (int x = line.left + 1; x < line.right - 1; ++x) black += screen.Pixel(x, y) == 0;
            longest = std::max(longest, black);
        }
        EXPECT_EQ(longest, line.right - line.left - 2) << hidden;
        // Nothing of it right of the right indent.
        const RECT after = screen.OnScreen(0, At(6500, 11260));
        for (int y = after.top - 2; y <= after.top + 2; ++y) EXPECT_NE(screen.Pixel(after.left, y), 0u) << hidden;
        const RECT bar = screen.OnScreen(0, At(5000, 11360));
        EXPECT_EQ(screen.Pixel(bar.left, bar.top + 1) == 0x0000FF, hidden);
    }
    doc->hasNotes = 0;
    doc->notes.count = 0;
}

TEST_F(PaintedPages, FramesShowTheirBoundaryButNoteFramesDoNot) {
    const uint32_t options = TheDisplayOptions()->viewOptions;
    TheDisplayOptions()->viewOptions |= kViewFrameBoundaries;
    TextFrameObject* frame = sample.frame;
    RECT inner;
    ObjectRectangle(frame, &inner, 0);
    for (bool note : {false, true}) {
        if (note) frame->fitModes |= kNoteFrameBits;
        PaintedView screen(sample.doc(), 2400);
        screen.PaintInBands();
        const RECT edge = screen.OnScreen(0, At(inner.left, (inner.top + inner.bottom) / 2));
        EXPECT_EQ(screen.Pixel(edge.left - 1, edge.top) == 0xC0C0C0u, !note) << note;
    }
    frame->fitModes &= static_cast<uint16_t>(~kNoteFrameBits);
    TheDisplayOptions()->viewOptions = options;
}

TEST_F(PaintedPages, ASelectedFrameIsRingedAndTheRingsGoWhenTheSelectionIsHidden) {
    PaintedView screen(sample.doc(), 2400);
    screen.PaintInBands();
    DocumentView* view = screen.view();
    TextFrameObject* frame = sample.frame;
    const int32_t pixel = 25;  // units of one pixel at 50 %
    const RECT outer = screen.OnScreen(0, At(frame->x - 2 * pixel, frame->y - 2 * pixel));
    RECT inner;
    ObjectRectangle(frame, &inner, 0);
    const RECT innerRing = screen.OnScreen(0, At(inner.left - pixel, inner.top - pixel));
    const RECT middle = screen.OnScreen(0, At(0, frame->y + frame->height / 2));
    const uint32_t before[2] = {screen.Pixel(outer.left, middle.top), screen.Pixel(innerRing.left, middle.top)};
    view->currentPage = 0;
    view->currentObject = frame;
    view->selectionKind = kSelectionObjects;
    frame->selected = 1;
    InvertObjectSelection(view, 1);
    EXPECT_EQ(screen.Pixel(outer.left, middle.top), 0x00007Fu) << "dark red ring around the frame";
    EXPECT_EQ(screen.Pixel(innerRing.left, middle.top), 0x0000FFu) << "red ring around its text area";
    InvertObjectSelection(view, 0);
    RECT update;
    EXPECT_TRUE(GetUpdateRect(view->window, &update, FALSE)) << "the rings' places are repainted";
    screen.PaintInBands();
    EXPECT_EQ(screen.Pixel(outer.left, middle.top), before[0]);
    EXPECT_EQ(screen.Pixel(innerRing.left, middle.top), before[1]);
    frame->selected = 0;
}

TEST(PaintedRows, ARowOfAShadedCellIsDrawnOnTheCellsShadingWhileItIsLaidOut) {
    OpenProgramResources();
    LayoutDocument d;
    d.Add("Before the table");
    Table* table = MakeTextTable(d.doc(), 1, 1, "cell");
    AnchorTable(d.doc(), table, d.Add(""));
    d.Add("After the table");
    CellBorders shaded;
    InitCellBorders(&shaded);
    shaded.shading = Shading{0, 1, 100, 0, 1, 7};  // solid blue
    const int index = InternCellBorders(d.doc(), &shaded);
    ASSERT_GT(index, 0);
    PaintedView screen(d.doc(), 1200);
    DocumentView* view = screen.view();
    ASSERT_EQ(ReformatDocument(d.doc(), view), 1);
    TableCell& cell = table->rows[0].firstCell[0];
    for (int borders : {index, 0}) {
        cell.borders = static_cast<int16_t>(borders);
        // The cell's text laid out again, each row drawn as it is finished.
        ASSERT_EQ(InvalidateFlowLayout(cell.flow, nullptr, kInvalidateNoReuse), 1);
        while (FormatStepAndDraw(cell.flow, view) > 2) {}
        const LineRecord& r = cell.flow->firstParagraph->lines[0];
        // Under the middle of the word (it has no descenders), inside the row.
        RECT beside = At(r.x + r.width / 2, r.textTop + r.textHeight - 20);
        ASSERT_EQ(SetFrameTransform(cell.flow, view, 0, view->context), 1);
        TransformRectangleOrdered(view->context, &beside);
        EXPECT_EQ(screen.Pixel(beside.left, beside.top) != 0xFFFFFF, borders == index) << borders;
        if (borders) screen.Save("shaded_cell_row");
    }
}

// With a text tool and a cell selection shown, the selected cells of the
// table are drawn inverted; the others are not. The rows of a table in the
// text are drawn one by one with their lines: each row's highlight stays on
// its own row.
TEST(PaintedRows, SelectedCellsAreDrawnInverted) {
    OpenProgramResources();
    LayoutDocument d;
    d.Add("Before the table");
    Table* table = MakeTextTable(d.doc(), 3, 2, "c");
    AnchorTable(d.doc(), table, d.Add(""));
    d.Add("After the table");
    PaintedView screen(d.doc(), 1200);
    DocumentView* view = screen.view();
    ASSERT_EQ(ReformatDocument(d.doc(), view), 1);
    // A point near the bottom right corner of a cell, where it holds no text.
    // Rows stand where their lines are; cells at their x on the block.
    auto blank = [&](int row, int column) {
        const TableRow& placed = table->rows[row];
        const int32_t y = placed.position[0] + TableRowHeight(placed);
        const TableCell& cell = placed.firstCell[column];
        const RECT point = screen.OnScreen(0, At(cell.x + cell.width - 150, y - 60));
        return screen.Pixel(point.left, point.top);
    };
    screen.PaintInBands();
    for (int cell = 0; cell < 6; ++cell) ASSERT_EQ(blank(cell / 2, cell % 2), 0xFFFFFFu) << cell;
    view->tool = 1;
    view->currentTable = table;
    view->selectionKind = kSelectionCells;
    view->selectionShown = 1;
    view->cellRow = 1, view->cellColumn = 1, view->cellEndRow = 0, view->cellEndColumn = 1;
    screen.PaintInBands();
    screen.Save("selected_cells");
    const uint32_t expected[3][2] = {{0xFFFFFFu, 0u}, {0xFFFFFFu, 0u}, {0xFFFFFFu, 0xFFFFFFu}};
    for (int cell = 0; cell < 6; ++cell) EXPECT_EQ(blank(cell / 2, cell % 2), expected[cell / 2][cell % 2]) << cell;
    view->selectionKind = kSelectionCaret;
}

// While the link tool chooses the frame that takes up a text, the line from
// the source follows the pen and is painted again with its page.
TEST_F(PaintedPages, TheLinkLineIsDrawnWhileATargetIsChosen) {
    PaintedView screen(sample.doc(), 1200);
    DocumentView* view = screen.view();
    const RECT point = screen.OnScreen(0, At(300, 4500));  // in the left margin
    *TheLinkLine() = LinkLine{300, 3000, 0, 300, 6000, 0, true};
    for (int32_t tool : {17, 1}) {
        view->tool = tool;
        screen.PaintInBands();
        EXPECT_EQ(screen.Pixel(point.left, point.top), tool == 17 ? 0u : 0xFFFFFFu) << tool;
    }
    *TheLinkLine() = LinkLine{};
}

// A link line from one page to the next is one straight line through the
// page stack: down to the first page's foot, on from the next page's top.
TEST_F(PaintedPages, ALinkLineAcrossPagesRunsFromPageToPage) {
    ASSERT_GE(sample.d.PageCount(), 2);
    PaintedView screen(sample.doc(), 4800);
    DocumentView* view = screen.view();
    view->tool = 17;
    *TheLinkLine() = LinkLine{300, 3000, 0, 300, 3000, 1, true};
    screen.PaintInBands();
    screen.Save("link_line_across_pages");
    const struct {
        int page;
        int32_t y;
        uint32_t colour;
    } points[] = {{0, 2000, 0xFFFFFFu}, {0, 6000, 0u}, {0, 12500, 0u}, {1, 1500, 0u}, {1, 4500, 0xFFFFFFu}};
    for (const auto& p : points) {
        const RECT at = screen.OnScreen(p.page, At(300, p.y));
        EXPECT_EQ(screen.Pixel(at.left, at.top), p.colour) << p.page << " " << p.y;
    }
    view->tool = 1;
    *TheLinkLine() = LinkLine{};
}

// An embedded object shows a blue area inside its text distances; a frame of
// a chain shows where its text comes in and goes on.
TEST_F(PaintedPages, EmbeddedObjectsShowTheirAreaAndChainedFramesTheirLinks) {
    PaintedView screen(sample.doc(), 1200);
    DocumentView* view = screen.view();
    screen.PaintInBands();
    uint8_t data[4] = {1, 2, 3, 4};
    OleObject ole{};
    ole.kind = kObjectOle;
    // In the page's left margin, clear of the text.
    ole.x = 100, ole.y = 3600, ole.width = 800, ole.height = 1200;
    ole.distances[0] = ole.distances[1] = ole.distances[2] = ole.distances[3] = 100;
    ole.data = data;
    ole.dataSize = sizeof data;
    const RECT inside = screen.OnScreen(0, At(500, 4200));
    const RECT distance = screen.OnScreen(0, At(150, 3650));
    ASSERT_EQ(SetFrameTransform(sample.doc()->mainFlow, view, 0, view->context), 1);
    DrawObject(sample.doc(), view, &ole, 0, view->context, 0, -1, nullptr);
    EXPECT_EQ(screen.Pixel(inside.left, inside.top), 0xFF0000u);
    EXPECT_NE(screen.Pixel(distance.left, distance.top), 0xFF0000u);

    TextFrameObject frame{};
    frame.kind = kObjectTextFrame;
    frame.x = 100, frame.y = 2000, frame.width = 800, frame.height = 1000;
    const RECT above = screen.OnScreen(0, RECT{100, 2000 - 240, 900, 2000 - 24});
    const RECT below = screen.OnScreen(0, RECT{100, 3000 + 24, 900, 3000 + 240});
    const int aboveBefore = screen.Ink(above), belowBefore = screen.Ink(below);
    frame.previousFrame = &frame;
    ASSERT_EQ(SetFrameTransform(sample.doc()->mainFlow, view, 0, view->context), 1);
    DrawFrameBoundary(view->context, &frame);
    EXPECT_GT(screen.Ink(above), aboveBefore);
    EXPECT_EQ(screen.Ink(below), belowBefore) << "no frame follows";
    frame.nextFrame = &frame;
    ASSERT_EQ(SetFrameTransform(sample.doc()->mainFlow, view, 0, view->context), 1);
    DrawFrameBoundary(view->context, &frame);
    EXPECT_GT(screen.Ink(below), belowBefore);
    screen.Save("embedded_object_and_links");
}

}  // namespace
