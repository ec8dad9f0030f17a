/*
 * Decides what Tab does while the cursor is in a table cell and reports whether the message was
 * used up. The key message does the work through TabKey; messages other than it and the character
 * message go back unhandled.
 */
#include "tables/table_keys.h"

#include "commandbars/key_table.h"
#include "document/model/document.h"
#include "document/objects/object_list.h"
#include "platform/windows/message_loop.h"
#include "tables/table_cursor.h"
#include "views/document_view.h"
#include "views/view_input.h"
#include "wince/api/user.h"

namespace {

constexpr WPARAM kCharTab = 9;
// A character message typed with Ctrl carries this bit in its long parameter.
constexpr LPARAM kCharWithCtrl = 0x02000000;

// Alt is tested before Ctrl, and Ctrl before form mode, so Ctrl+Tab types a tab even in a form,
// with or without Shift.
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

}  // namespace

uint32_t HandleTableMessage(Document* document, DocumentView* view, DocObject*, UINT message, WPARAM wParam,
                            LPARAM lParam) {
    switch (message) {
        case WM_CHAR:
            // A plain tab character is claimed without acting, since the key message has already
            // moved the cursor.
            return wParam == kCharTab && !(lParam & kCharWithCtrl) ? kInputHandled : kInputNotHandled;
        case kSecondKeyMessage: {
            // The upper half holds the key with its modifier bits: 0x00090000 gives 0x0009, a bare
            // Tab.
            const auto key = static_cast<uint16_t>(static_cast<uint32_t>(lParam) >> 16);
            return (key & 0xFF) == VK_TAB ? TabKey(document, view, key) : kInputNotHandled;
        }
        default:
            return kInputNotHandled;
    }
}
