/*
 * Routes pen messages over a table either to a column-border drag or to the selection of a block
 * of cells. The choice rests on the view's tool: a hovering move sets the column-border tool, the
 * next press starts the drag with it, and moves and the release then follow that drag until the
 * pen state is cleared. With the text tool, held moves and releases go to DragCellBlock instead.
 * The pen state in ThePointerState is shared with the view's own input, where a border drag is
 * marked as a text drag.
 */
#include "tables/interface/table_mouse.h"

#include "controls/combobox/open_drop_down.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "platform/drawing/drawing_context.h"
#include "platform/windows/message_loop.h"
#include "tables/interface/cell_block_drag.h"
#include "tables/interface/column_drag.h"
#include "tables/layout/cell_hit_testing.h"
#include "tables/model/table.h"
#include "views/cursor/cursor_state.h"
#include "views/cursor/selection.h"
#include "views/input/hit_testing.h"
#include "views/input/pen_pointer.h"
#include "views/input/view_input.h"
#include "views/input/view_tools.h"
#include "views/window/view_context.h"
#include "wince/api/user.h"

namespace {

// The tool a view may have been left with by an object drag that ran here.
constexpr int32_t kToolSecondText = 3;
// The object code's guide-line drags, which are none of the table's business.
constexpr int32_t kDragGuideLine = 16;
constexpr int32_t kDragGuideLineToo = 17;

// Form mode switches the border work off: hovering, pressing and tracking all test it. A release
// then still goes to DragCellBlock.
bool FormMode(const Document* document) { return (document->options & kDocFormMode) != 0; }

// A guide-line drag also leaves a state other than kDragNone, so testing for that alone would let
// the table take moves that belong to it.
bool ButtonHeld(int32_t dragState) {
    return dragState != kDragNone && dragState != kDragGuideLine && dragState != kDragGuideLineToo;
}

void Remember(int32_t x, int32_t y) {
    ThePointerState().lastX = x;
    ThePointerState().lastY = y;
}

uint32_t PenDownOnBorder(Document* document, DocumentView* view, DocObject* tableObject, LPARAM point) {
    // This comes before the tests, so a press that is then passed on unhandled closes the
    // drop-down too.
    CloseOpenDropDown();
    if (FormMode(document) || view->tool != kToolColumnBorder) return kInputNotHandled;
    const int32_t x = static_cast<int16_t>(LOWORD(point)), y = static_cast<int16_t>(HIWORD(point));
    if (!StartColumnDrag(document, view, tableObject, x, y)) {
        // No border there after all: the press places the cursor as usual.
        SetViewTool(view, kToolText, 0);
        return kInputNotHandled;
    }
    // Capture keeps the moves and the release coming when the pen leaves the window. The drag
    // state makes ButtonHeld true, which sends the following moves to TrackColumnDrag.
    if (view->window) SetCapture(view->window);
    ThePointerState().dragState = kDragText;
    Remember(x, y);
    return kInputHandled;
}

uint32_t PenUp(Document* document, DocumentView* view, DocObject* tableObject, LPARAM point) {
    PointerState& pen = ThePointerState();
    // A release that ends no border drag may still end a block drag, so DragCellBlock's answer
    // decides whether the view's own handling follows.
    if (FormMode(document) || view->tool != kToolColumnBorder || pen.dragState == kDragNone)
        return DragCellBlock(document, view, WM_LBUTTONUP, point) ? kInputHandled : kInputNotHandled;
    if (view->window && GetCapture() == view->window) ReleaseCapture();
    pen.dragState = kDragNone;
    // A captured pen can be released left of or above the window, so the halves are read as
    // signed: 0xFFFE means -2, not 65534.
    FinishColumnDrag(document, view, tableObject, static_cast<int16_t>(LOWORD(point)),
                     static_cast<int16_t>(HIWORD(point)));
    return kInputHandled;
}

// The view's idle turn would carry a text selection along with the held pen:
// while a border is dragged it runs as if the pen were up.
uint32_t IdleWhileDragging(Document* document, DocumentView* view, WPARAM wParam, LPARAM lParam) {
    PointerState& pen = ThePointerState();
    const int32_t held = pen.dragState;
    pen.dragState = kDragNone;
    const uint32_t result = ViewInput(document, view, kIdleMessage, wParam, lParam);
    // Without the held state the next release would be taken for the end of a block drag and the
    // border drag would stay unfinished.
    pen.dragState = held;
    return kInputHandled | (result & 0xFFFF);
}

}  // namespace

int HoverColumnBorder(Document* document, DocumentView* view, DocObject* tableObject, int32_t x, int32_t y) {
    if (FormMode(document) || !tableObject || tableObject->kind != kObjectTable) return 0;
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return 0;
    const int page = PageAtWindowY(view, y);
    WindowToPagePoint(document->mainFlow, view, page, &x, &y);
    // The reach is given in device pixels and converted to logical units, the units of the cell
    // rectangle below.
    const int32_t near = DeviceLengthToLogicalX(context, kBorderHoverPixels);
    ReleaseViewDC(view);
    int block = 0, row = 0, column = 0;
    Table* table = nullptr;
    if (TablePointOfPagePoint(view, &x, &y, page, &block))
        table = TableCellAtPoint(static_cast<TableObject*>(tableObject)->table, x, y, block, &row, &column, 1);
    if (table && table->rows[row].cellCount > 0) {
        RECT cell;
        GetCellRect(table, row, column, &cell);
        // Both sides of an edge count: with near 30 and an edge at 500, x from 470 to 530 is on
        // it. Vertically the top belongs to the cell and the bottom does not.
        const bool edge =
            (x >= cell.left - near && x <= cell.left + near) || (x >= cell.right - near && x <= cell.right + near);
        if (y >= cell.top && y < cell.bottom && edge) {
            if (view->tool != kToolColumnBorder) SetViewTool(view, kToolColumnBorder, 0);
            return 1;
        }
    }
    if (view->tool == kToolColumnBorder || view->tool == kToolSecondText) SetViewTool(view, kToolText, 0);
    return 0;
}

// With the pen held, the tool picks the drag and there is no new hit test, so a border drag goes
// on far from the border. Otherwise the move is a hover test. The position is remembered just for
// moves the table took.
int TableMouseMove(Document* document, DocumentView* view, DocObject* tableObject, int32_t x, int32_t y, LPARAM point) {
    const PointerState& pen = ThePointerState();
    if (ButtonHeld(pen.dragState)) {
        if (view->tool == kToolText) {
            if (!DragCellBlock(document, view, WM_MOUSEMOVE, point)) return 0;
            Remember(x, y);
            return 1;
        }
        if (view->tool != kToolColumnBorder || FormMode(document)) return 0;
        TrackColumnDrag(document, view, tableObject, x, y, 0);
        Remember(x, y);
        return 1;
    }
    if (!IsTextTool(view) || !HoverColumnBorder(document, view, tableObject, x, y)) return 0;
    Remember(x, y);
    return 1;
}

uint32_t HandleTableMouse(Document* document, DocumentView* view, DocObject* tableObject, UINT message, WPARAM wParam,
                          LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
            return PenDownOnBorder(document, view, tableObject, lParam);
        case WM_LBUTTONUP:
            return PenUp(document, view, tableObject, lParam);
        case WM_MOUSEMOVE:
            if (!(document->flags & kDocOpenedInFrame)) return kInputNotHandled;
            if (!TableMouseMove(document, view, tableObject, static_cast<int16_t>(LOWORD(lParam)),
                                static_cast<int16_t>(HIWORD(lParam)), lParam))
                return kInputNotHandled;
            ClearStatusMessageOnMove();
            return kInputHandled;
        case kIdleMessage:
            if (!TheColumnDrag().active) return kInputNotHandled;
            return IdleWhileDragging(document, view, wParam, lParam);
        default:
            return kInputNotHandled;
    }
}
