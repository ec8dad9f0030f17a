#include "tables/interface/table_keys.h"

#include "commandbars/keys/key_table.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/objects/object_list.h"
#include "editing/objects/object_navigation.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/status_text.h"
#include "tables/interface/cell_block_drag.h"
#include "tables/interface/conversion_commands.h"
#include "tables/interface/table_cursor.h"
#include "tables/interface/table_mouse.h"
#include "views/cursor/scrolling.h"
#include "views/input/view_input.h"
#include "wince/api/user.h"

namespace {

constexpr WPARAM kCharTab = 9;
// A character message typed with Ctrl carries this bit in its long parameter.
constexpr LPARAM kCharWithCtrl = 0x02000000;

uint32_t TabKey(Document* document, DocumentView* view, uint16_t key) {
    if (key & kKeyAlt) return kInputNotHandled;
    const bool shift = (key & kKeyShift) != 0;
    if (key & kKeyCtrl)
        ViewInput(document, view, WM_CHAR, kCharTab, 0);
    else if (document->options & kDocFormMode)
        SelectNextObject(view, !shift);
    else
        MoveTableCursor(document, view, shift ? kCellPrevious : kCellNext, 0, 1, 0);
    return kInputHandled;
}

// The cell direction of an arrow key; 0 for other keys.
int ArrowDirection(uint8_t key) {
    switch (key) {
        case VK_LEFT:
            return kCellLeft;
        case VK_UP:
            return kCellUp;
        case VK_RIGHT:
            return kCellRight;
        case VK_DOWN:
            return kCellDown;
        default:
            return 0;
    }
}

// An arrow key moves in the cell's text first; at its edge the cursor goes
// to the next cell that way, and past the table's last one out of it.
uint32_t ArrowKey(Document* document, DocumentView* view, DocObject* tableObject, WPARAM wParam, LPARAM lParam,
                  uint16_t key, int direction) {
    if (view->selectionKind == kSelectionCells) {
        ExtendCellBlock(document, view, direction, (key & kKeyShift) != 0);
        return kInputHandled;
    }
    // Left and Right only collapse a selection of the cell's text.
    const bool collapses =
        (direction == kCellLeft || direction == kCellRight) && view->selectionKind != kSelectionCaret;
    const uint32_t inside = ViewInput(document, view, kSecondKeyMessage, wParam, lParam);
    if ((inside & 0xFFFF) || collapses) return kInputHandled | (inside & 0xFFFF);
    // Shift at the cell's edge starts a block of this one cell; Shift with Ctrl does nothing.
    if (key & kKeyShift) {
        if (!(key & kKeyCtrl)) BeginCellBlock(document, view);
        return kInputHandled;
    }
    if (!MoveTableCursor(document, view, direction, 0, 1, 0) && ExitTableToText(document, view, tableObject, direction))
        ScrollCursorIntoView(view, 1);
    return kInputHandled;
}

// Page Up, Page Down, End and Home scroll the view or move in the cell's
// text; a block stays as it is with Shift (its range shown) and goes without.
uint32_t PageKey(Document* document, DocumentView* view, uint16_t key) {
    const uint8_t code = static_cast<uint8_t>(key & 0xFF);
    if (view->selectionKind != kSelectionCells) {
        if (code == VK_PRIOR || code == VK_NEXT) SetStatusText(kStatusTableField, nullptr, 0);
        return kInputNotHandled;
    }
    if (key & kKeyShift)
        ShowCellRange(view);
    else
        ExtendCellBlock(document, view, kCellRight, 0);
    return kInputHandled;
}

bool IsPageKey(uint8_t code) { return code == VK_PRIOR || code == VK_NEXT || code == VK_END || code == VK_HOME; }

}  // namespace

uint32_t HandleTableMessage(Document* document, DocumentView* view, DocObject* tableObject, UINT message, WPARAM wParam,
                            LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            return HandleTableCommand(view, tableObject, LOWORD(wParam)) ? kInputHandled : kInputNotHandled;
        case WM_CHAR:
            return wParam == kCharTab && !(lParam & kCharWithCtrl) ? kInputHandled : kInputNotHandled;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case kIdleMessage:
            return HandleTableMouse(document, view, tableObject, message, wParam, lParam);
        case kSecondKeyMessage: {
            const auto key = static_cast<uint16_t>(static_cast<uint32_t>(lParam) >> 16);
            if ((key & 0xFF) == VK_TAB) return TabKey(document, view, key);
            if (IsPageKey(static_cast<uint8_t>(key & 0xFF))) return PageKey(document, view, key);
            const int direction = ArrowDirection(static_cast<uint8_t>(key & 0xFF));
            if (direction == 0 || (key & kKeyAlt)) return kInputNotHandled;
            return ArrowKey(document, view, tableObject, wParam, lParam, key, direction);
        }
        default:
            return kInputNotHandled;
    }
}
