// The borders and line style commands: on the selected frames, shapes and
// lines with the object tool (a field left without a value keeps each
// object's own), on the selected paragraphs with the text tool, and nothing
// at all where nothing has such lines.
#include <gtest/gtest.h>

#include <vector>

#include "controls/controls.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialogs.h"
#include "dialogs/tabbed_dialogs.h"
#include "document/formats/borders.h"
#include "document/formats/palette.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/text_frames.h"
#include "editing/formatting/selection_apply.h"
#include "editing/objects/text_frames.h"
#include "editing/undo/undo_commands.h"
#include "objects/interface/border_commands.h"
#include "objects/interface/object_lines.h"
#include "objects/interface/pen_tools/drawing_tools.h"
#include "objects/interface/pen_tools/picture_tool.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/interface/selection/object_selection.h"
#include "objects/model/shape_objects.h"
#include "tables/model/table.h"
#include "tests/support/dialog_host.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/document_frame_fixture.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_flow.h"
#include "tests/support/test_table.h"
#include "views/commands/object_format_commands.h"
#include "views/cursor/selection.h"
#include "views/input/view_tools.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// Item numbers within the dialog pages. A selected line opens a sheet of its own, so its width
// field has a different number from the one used for outlines.
constexpr int kWidthField = 12, kPercentField = 13, kLineSheetWidthField = 15;
// Widths are in units of 1200 to 72 points: 3 x 1200 / 72 = 50. It is what the tests expect after
// typing "3".
constexpr int16_t kThreePoints = 50;

constexpr int kBordersWidthField = 20, kBordersKindField = 18, kPreview = 17;

// The borders dialog: a tap on the top line of the preview selects it
// alone, which then gets a single line.
void TickTopSide(HWND sheet) {
    SaveScreenShot("borders_dialog");
    HWND page = GetCurrentPageWindow(sheet);
    RECT r{};
    ASSERT_EQ(GetItemRect(page, kPreview, &r), 1);
    // The point lies 60 to the right of and 24 below the preview's corner, where the top line is
    // drawn. If the page's layout changes, this tap may miss the line.
    POINT p{r.left + 60, r.top + 24};
    // The item's rectangle is relative to the page, while the tap takes screen coordinates.
    ClientToScreen(page, &p);
    QwkTestTap(p.x, p.y);
    // The tap has to be handled before the kind is set, or the kind would go to the sides selected
    // before it.
    PumpProgramLoop();
    SendItemMessage(page, kBordersKindField, CBM_SELECTITEM, kBorderSingle, 0);
    // Choosing an entry by message stands in for the user's pick, so the notification that tells
    // the page about it is sent by hand.
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(kBordersKindField, 6), 0);
    QwkTestKey(VK_RETURN, 0);
}

// The borders dialog with a width typed for the lines it selects.
void TypeBordersWidth(HWND sheet, const char16_t* points) {
    // Typed text goes to the item with the focus, so the width field must have it before the text
    // is queued.
    FocusItem(GetCurrentPageWindow(sheet), kBordersWidthField);
    QwkTestText(points);
    QwkTestKey(VK_RETURN, 0);
}

// Works on the document and view of the base fixture. Its helpers create objects, select them, and
// run a command while a callback operates the dialog that the command opens.
class ObjectLines : public DocumentFrameTest {
protected:
    static void SetUpTestSuite() {
        OpenProgramResources();
        PrepareDialogTests();
        SetUpSuite();
        if (GetBuiltinColorCount() == 0) LoadBuiltinPalette();  // the colour lists offer its colours
    }
    // A shape of the tool at a page point of the first page, the newest object.
    DocObject* MakeShape(int tool, int32_t dx) {
        const PageRecord& page = document->mainFlow->pageRecords[0];
        // Drags from 1200 to 2640 units inside the page, which makes a shape of 1440 by 1440. dx
        // moves it sideways: with 3000 it spans 4200 to 5640, clear of one made with 0.
        StartInsertDrag(document, view, 0, 0, page.rect[0] + 1200 + dx, page.rect[1] + 1200, 0);
        TrackInsertDrag(view->document, view, page.rect[0] + 2640 + dx, page.rect[1] + 2640, 0, 0, tool);
        // The drag just marks out the area; the shape itself comes into being here and is then the
        // last object in the list.
        EXPECT_EQ(CreateShapeByTool(document, view, tool, 0, 0), 1);
        return document->objectList[document->objectCount - 1];
    }
    TextFrameObject* MakeFrame(int32_t dx) {
        const PageRecord& page = document->mainFlow->pageRecords[0];
        // Left, top, right and bottom of a frame 2400 wide and 1200 high. With dx 3000 it starts
        // at 4200, beyond the right edge, 3600, of a frame made with 0.
        const int16_t rect[4] = {
            static_cast<int16_t>(page.rect[0] + 1200 + dx), static_cast<int16_t>(page.rect[1] + 2400),
            static_cast<int16_t>(page.rect[0] + 3600 + dx), static_cast<int16_t>(page.rect[1] + 3600)};
        TextFrameObject* frame = CreateFrameObject(document, view, rect, nullptr, 0, 0, false, 0);
        EXPECT_NE(frame, nullptr);
        return frame;
    }
    void SelectObjects(std::vector<DocObject*> objects) {
        // The tool is switched first, since a switch can drop the selection. The first object then
        // replaces what was selected and the others are added to it.
        SetViewTool(view, kToolObjects, 0);
        for (size_t i = 0; i < objects.size(); ++i) SelectViewObject(view, objects[i], i > 0 ? 1 : 0);
        view->selectedObjectCount = static_cast<int32_t>(objects.size());
    }
    // Runs the command while the dialog gets the width typed and confirmed.
    int WithWidthTyped(const char16_t* points, const std::function<int()>& command, bool* shown = nullptr) {
        // Stays -1 unless the command returns, which tells that case from the results 0 and 1. The
        // first callback runs while the dialog is open, the second opens it.
        int result = -1;
        WhileDialogRuns(
            [&](HWND dialog) {
                if (shown) *shown = true;
                SaveScreenShot("line_style_dialog");
                FocusItem(GetCurrentPageWindow(dialog), kWidthField);
                QwkTestText(points);
                QwkTestKey(VK_RETURN, 0);
            },
            [&] { result = command(); });
        return result;
    }
    // Collects the objects now in the document. Tests call it after an undo, so that they need not
    // rely on pointers taken before.
    std::vector<DocObject*> OfKind(int kind) {
        std::vector<DocObject*> found;
        for (int i = 0; i < document->objectCount; ++i)
            if (document->objectList[i]->kind == kind) found.push_back(document->objectList[i]);
        return found;
    }
};

}  // namespace

TEST_F(ObjectLines, FrameBordersKeepTheTextInPlaceAndEachFramesOwnColourAndUndo) {
    TextFrameObject* frames[2] = {MakeFrame(0), MakeFrame(3000)};
    for (int i = 0; i < 2; ++i) {
        InitBorders(frames[i]->borders, 4);
        for (Border& side : frames[i]->borders) side.kind = kBorderSingle;
        // One side differs in colour between the frames, so the dialog has no common colour to
        // show and must not write one back.
        frames[i]->borders[2].colour = static_cast<int16_t>(3 + i);  // left: red and blue
        frames[i]->distances[0] = 120;
    }
    SelectObjects({frames[0], frames[1]});
    int result = -1;
    WhileDialogRuns([](HWND sheet) { TypeBordersWidth(sheet, u"3"); },
                    [&] { result = BordersCommand(document, view, view->currentFlow); });
    EXPECT_EQ(result, 1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(frames[i]->borders[2].width, kThreePoints);
        EXPECT_EQ(frames[i]->borders[2].colour, 3 + i) << "the colours differed: each keeps its own";
        // The distance to the text includes the line, so it has to change by as much as the width
        // does: the default width goes out of the 120 and 50 comes in.
        EXPECT_EQ(frames[i]->distances[0], 120 - kBorderDefaultWidth + kThreePoints) << "the text stays where it was";
    }
    // A single undo has to take back the change on both frames.
    UndoRedoCommand(view, 1);
    for (DocObject* o : OfKind(kObjectTextFrame)) {
        auto* frame = static_cast<TextFrameObject*>(o);
        EXPECT_EQ(frame->borders[2].width, kBorderDefaultWidth);
        EXPECT_EQ(frame->distances[0], 120);
    }
    // Cancelled, the command has done its work and changes nothing.
    SelectObjects(OfKind(kObjectTextFrame));
    // Reset, so that the 1 expected below comes from this call and not from the one before.
    result = -1;
    WhileDialogRuns([](HWND) { QwkTestKey(VK_ESCAPE, 0); }, [&] { result = FormatObjectBorders(view); });
    EXPECT_EQ(result, 1);
    for (DocObject* o : OfKind(kObjectTextFrame)) {
        EXPECT_EQ(static_cast<TextFrameObject*>(o)->borders[2].width, kBorderDefaultWidth);
        EXPECT_EQ(static_cast<TextFrameObject*>(o)->distances[0], 120);
    }
}

TEST_F(ObjectLines, LineStyleSetsOutlinesOrTheFirstLineAndNeedsObjects) {
    auto* rectangle = static_cast<ShapeObject*>(MakeShape(kToolRectangle, 0));
    auto* ellipse = static_cast<ShapeObject*>(MakeShape(kToolEllipse, 3000));
    // Different colours leave the colour field without a value, so confirming the width must keep
    // 3 and 4 as they are.
    rectangle->outline.colour = 3;
    ellipse->outline.colour = 4;
    SelectObjects({rectangle, ellipse});
    EXPECT_EQ(WithWidthTyped(u"3", [&] { return LineStyleCommand(view); }), 1);
    EXPECT_EQ(rectangle->outline.width, kThreePoints);
    EXPECT_EQ(ellipse->outline.width, kThreePoints);
    EXPECT_EQ(rectangle->outline.colour, 3);
    EXPECT_EQ(ellipse->outline.colour, 4);
    // Shapes have no borders: the borders command opens nothing for them.
    bool shown = false;
    // Both signs are checked: the command reports 0, and the callback that would run for an open
    // dialog never sets the flag.
    WhileDialogRuns([&](HWND) { shown = true; }, [&] { EXPECT_EQ(FormatObjectBorders(view), 0); });
    EXPECT_FALSE(shown);

    // A selected line opens its own sheet, which sets its width; the
    // rectangle beside it keeps its outline.
    auto* line = static_cast<LineObject*>(MakeShape(kToolLine, 6000));
    SelectObjects({line, rectangle});
    // The first part of the test left this outline at three points, the very width typed next.
    // Back at the default, a wrong change to the rectangle would be noticed.
    rectangle->outline.width = kBorderDefaultWidth;
    WhileDialogRuns(
        [](HWND sheet) {
            FocusItem(GetCurrentPageWindow(sheet), kLineSheetWidthField);
            QwkTestText(u"3");
            QwkTestKey(VK_RETURN, 0);
        },
        [&] { LineStyleCommand(view); });
    EXPECT_EQ(line->lineWidth, kThreePoints);
    EXPECT_EQ(rectangle->outline.width, kBorderDefaultWidth);

    // With the text tool and no object selected the command does nothing.
    SelectViewObject(view, nullptr, 0);
    // Selection and count are cleared before the text tool is chosen, so no object is left for the
    // command to work on; the caret set below selects no text either.
    view->selectedObjectCount = 0;
    SetViewTool(view, kToolText, 0);
    TextPosition start = PositionIn(document->mainFlow->firstParagraph, 0);
    SetSelection(document->mainFlow, view, &start, &start);
    shown = false;
    WhileDialogRuns([&](HWND) { shown = true; }, [&] { EXPECT_EQ(LineStyleCommand(view), 0); });
    EXPECT_FALSE(shown);
}

TEST_F(ObjectLines, BordersWithTheTextToolBoxTheSelectedParagraphs) {
    Paragraph* first = document->mainFlow->firstParagraph;
    // The selection ends two characters into the second paragraph. Borders belong to whole
    // paragraphs, so one that is partly selected gets the line too.
    TextPosition start = PositionIn(first, 0), end = PositionIn(first->next, 2);
    SetSelection(document->mainFlow, view, &end, &start);
    int result = -1;
    WhileDialogRuns(TickTopSide, [&] { result = BordersCommand(document, view, view->currentFlow); });
    EXPECT_EQ(result, 1);
    // Follows the paragraph's format index to its border set. The lookup is done afresh on every
    // call, because the command gives the paragraph another format index.
    const auto topOf = [&](const Paragraph* p) {
        const ParaFormat& format = document->paraFormats.records[p->paraFormat];
        return document->borderSets.records[format.borders].top;
    };
    EXPECT_EQ(topOf(first).kind, kBorderSingle);
    EXPECT_EQ(topOf(first->next).kind, kBorderSingle);
    EXPECT_EQ(topOf(first->next->next).kind, kBorderNone) << "outside the selection";
}

TEST_F(ObjectLines, BordersOfABlockOfCellsChangeOnlyTheBlocksCellsAndATablesOuterLinesAllItsEdgeCells) {
    Table* table = MakeTextTable(document, 2, 2, "cell");
    ASSERT_NE(table, nullptr);
    TableObject* object = AnchorTable(document, table, document->mainFlow->firstParagraph->next);
    ASSERT_NE(object, nullptr);
    // Flag, flow and paragraph together tie the table to the second paragraph as part of the text.
    object->flags |= kObjectInline;  // a table in the text
    object->anchorFlow = document->mainFlow;
    object->anchorParagraph = document->mainFlow->firstParagraph->next;
    view->currentObject = object;
    view->currentTable = table;
    // The block runs upward, from row 1 to row 0 in column 0, so the command also has to cope with
    // an end that lies before the start.
    view->cellRow = 1;
    view->cellEndRow = 0;
    view->cellColumn = view->cellEndColumn = 0;
    view->selectionKind = kSelectionCells;
    // A cell refers to its borders by index. An index that is negative or past the table's end
    // means a cell without borders, which is reported as no line.
    const auto sideOf = [&](int row, int column, int side) {
        const int16_t index = table->rows[row].firstCell[column].borders;
        return index >= 0 && index < document->cellBorders.count ? document->cellBorders.records[index].sides[side].kind
                                                                 : kBorderNone;
    };
    const auto topOf = [&](int row, int column) { return sideOf(row, column, 0); };
    ASSERT_EQ(topOf(0, 0), kBorderNone);
    // Taken before the command as the base for the checks below; index 1 is the top margin.
    const int16_t topMargin = table->rows[0].firstCell[0].margins[1];
    int result = -1;
    WhileDialogRuns(TickTopSide, [&] { result = BordersCommand(document, view, view->currentFlow); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(topOf(0, 0), kBorderSingle);
    // In a block every cell gets the given top line, so the lower cell has one as well, although
    // its top is an edge inside the block.
    EXPECT_EQ(topOf(1, 0), kBorderSingle);
    EXPECT_EQ(topOf(0, 1), kBorderNone) << "outside the block";
    EXPECT_EQ(topOf(1, 1), kBorderNone);
    EXPECT_EQ(table->rows[0].firstCell[0].margins[1], topMargin + kBorderDefaultWidth) << "the margin holds the line";
    // The cell's text flow keeps its own inset, which must follow the margin, or the text would be
    // laid out over the line.
    EXPECT_EQ(table->rows[0].firstCell[0].flow->pageRecords[0].insets[1], topMargin + kBorderDefaultWidth)
        << "the text keeps inside the margin";
    // The cell beside it in the same row was not in the block, so its margin must not grow along
    // with its neighbour's.
    EXPECT_EQ(table->rows[0].firstCell[1].margins[1], topMargin);

    // The table as an object: its outer top line is the top of its first row.
    // The object tool deselects an inline table: it is selected after the change.
    SetViewTool(view, kToolObjects, 0);
    // Kind, flag, count and current object describe one selection and are set together; the
    // command would otherwise still see the block of cells or no object.
    view->selectionKind = kSelectionObjects;
    object->selected = 1;
    view->selectedObjectCount = 1;
    view->currentObject = object;
    WhileDialogRuns(TickTopSide, [&] { result = BordersCommand(document, view, view->currentFlow); });
    EXPECT_EQ(topOf(0, 1), kBorderSingle);
    // Here the contrast with the block shows: for the table as a whole the top line goes to the
    // first row alone, so row 1 stays without one.
    EXPECT_EQ(topOf(1, 1), kBorderNone) << "an inner edge";
    EXPECT_EQ(sideOf(1, 1, 2), kBorderNone) << "no inner line given: the inner sides stay";
    // The shading of a selected table fills all its cells.
    WhileDialogRuns(
        [](HWND sheet) {
            FocusItem(GetCurrentPageWindow(sheet), kPercentField);  // typing there makes a shade
            QwkTestText(u"40");
            QwkTestKey(VK_RETURN, 0);
        },
        [&] { result = ShadingCommand(document, view, view->currentFlow); });
    // The four cells of the 2 by 2 table lie in one array, so one loop reaches both rows.
    for (int cell = 0; cell < 4; ++cell) {
        // The index is used unchecked, unlike in sideOf: by now the shading must have given every
        // cell a record of its own or a shared one.
        const Shading& shading = document->cellBorders.records[table->cells[cell].borders].shading;
        EXPECT_EQ(shading.pattern, 1) << cell;
        EXPECT_EQ(shading.percent, 40) << cell;
    }
}
