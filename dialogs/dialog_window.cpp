/*
 * Receives the messages of dialog-manager windows and shares them out between items, their cores
 * and the dialog procedure. DialogWindowProc locks the window's record, deals with painting,
 * closing and presses, and passes the rest to HandleDialogMessage, whose return value tells
 * whether default processing is still needed. The record must stay locked while a message is
 * handled, so each path out of DialogWindowProc unlocks it first. RegisterDialogClass has to
 * succeed before such windows can be created, as it also prepares the fonts and the cursor.
 */
#include "dialogs/dialog_window.h"

#include "controls/combobox/open_drop_down.h"
#include "controls/core/control_look.h"
#include "controls/core/control_messages.h"
#include "controls/listheader/header_pen_mode.h"
#include "dialogs/dialog_focus.h"
#include "dialogs/dialog_running.h"
#include "dialogs/dialog_templates.h"
#include "dialogs/dialog_units.h"
#include "dialogs/message_box_facts.h"
#include "dialogs/tabbed_dialogs.h"
#include "platform/drawing/drawing_context.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/message_loop_flags.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {

constexpr UINT kDialogClassStyle = 0x88;  // double clicks, the parent's device context
constexpr int kDialogWindowBytes = 12;
constexpr uint16_t kHeaderItemIndex = 16;  // the document manager's list header
constexpr WPARAM kCloseCommand = 0xF060;
constexpr uint32_t kF1 = 0x70;
constexpr uint32_t kTabKey = 9;

// The range spans nine messages, which RedirectHeaderPen maps one to one: WM_LBUTTONDOWN becomes
// 1307 and WM_MBUTTONDBLCLK 1315.
bool IsMouseButtonMessage(UINT message) { return message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK; }

// The document manager takes pen messages over its list header in screen points.
void RedirectHeaderPen(DialogRecord* record, HWND window, UINT* message, WPARAM* wParam, LPARAM* lParam) {
    HeaderPenMode* headerPen = TheHeaderPenMode();
    if (!headerPen->headerPenMode || headerPen->headerPenDialog != window || !IsMouseButtonMessage(*message)) return;
    // Other dialogs may have too few items for the header's index, so the count is checked before
    // the array is read.
    if (record->itemCount <= kHeaderItemIndex) return;
    const RECT& r = record->items[kHeaderItemIndex].rect;
    // The halves are taken unsigned: a coordinate of -1 reads as 65535 and so fails the right or
    // bottom test.
    POINT p = {static_cast<int32_t>(*lParam & 0xFFFF), static_cast<int32_t>((*lParam >> 16) & 0xFFFF)};
    if (p.x < r.left || p.x > r.right || p.y < r.top || p.y > r.bottom) return;
    *message = kScreenPenDown + (*message - WM_LBUTTONDOWN);
    ClientToScreen(window, &p);
    *lParam = static_cast<LPARAM>(static_cast<uint32_t>(p.x & 0xFFFF) | (static_cast<uint32_t>(p.y & 0xFFFF) << 16));
    // The point is announced with kScreenPenMessage first; the answer becomes the wParam of the
    // rewritten message, which the caller then handles in place of the mouse message.
    LRESULT out = 0;
    HandleDialogMessage(record, kScreenPenMessage, 0, *lParam, &out);
    *wParam = static_cast<WPARAM>(out);
}

// A key that no core used: Ctrl+Tab types a character into edit fields that ask for it.
void HandleKey(DialogRecord* record, uint32_t key, UINT message) {
    const int32_t focus = record->focusItem;
    // focusItem can be negative or out of date against the item count, so it is checked before use
    // as an index.
    if (focus >= 0 && focus < record->itemCount) {
        const DialogItem& item = record->items[focus];
        if (item.type == static_cast<int32_t>(kItemEdit) && (item.style & kEditCtrlTabChar) &&
            (key & 0xFF) == kTabKey && (key & kDialogKeyCtrl) && item.core) {
            SendToCore(&record->host, item.core, WM_CHAR, kCharInEditForCtrlTab, 0);
            return;
        }
    }
    HandleDialogKey(record, key, message);
}

// A sheet passes the focus on to its current page; without a page the focus stays where it is.
void FocusPageOfSheet(HWND sheet) {
    if (HWND page = GetCurrentPageWindow(sheet)) SetFocus(page);
}

}  // namespace

// Fonts and cursor are set up only after the class is registered, so a return of 0 leaves both
// untouched.
int RegisterDialogClass(HINSTANCE instance) {
    WindowClassRecord record = {kDialogClassStyle, DialogWindowProc, 0,       kDialogWindowBytes, instance, nullptr,
                                nullptr,           nullptr,          nullptr, kDialogClassName};
    if (!RegisterAppWindowClass(&record)) return 0;
    InitDialogFonts();
    TheControlLook()->dialogCursor = LoadCursorId(instance, kArrowCursor);
    return 1;
}

LRESULT CALLBACK DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    DialogRecord* record = LockDialogRecord(window);
    if (record) {
        RedirectHeaderPen(record, window, &message, &wParam, &lParam);
        // The cases below count as handled; only the default case can clear this and let the
        // message reach DefWindowProcW.
        bool handled = true;
        switch (message) {
            case WM_MENUCHAR:
                // The high word is the menu answer: 0 ignores the key, 1 (0x10000) closes the
                // menu.
                result = static_cast<HWND>(reinterpret_cast<void*>(lParam)) == window ? 0 : 0x10000;
                break;
            case WM_PAINT: {
                PAINTSTRUCT paint;
                if (DrawingContext* context = BeginPaintDrawing(window, &paint)) {
                    // Here wParam carries the drawing context and lParam the paint record.
                    // HandleDialogMessage depends on this form, so a plain WM_PAINT must not be
                    // passed to it.
                    HandleDialogMessage(record, WM_PAINT, reinterpret_cast<WPARAM>(context),
                                        reinterpret_cast<LPARAM>(&paint), &result);
                    EndPaintDrawing(window, &paint);
                }
                result = 0;
                break;
            }
            case WM_CLOSE:
                // A modeless dialog, or one closed while a message box is up, gets the close
                // command and its procedure decides. Otherwise the modal loop is ended directly
                // with code 0.
                if (GetWindowLongW(window, kDialogModelessLong) == 1 || TheMessageBoxFacts()->messageBoxDepth > 0)
                    HandleDialogMessage(record, WM_SYSCOMMAND, kCloseCommand, 0, &result);
                else
                    EndModalDialog(window, 0);
                result = 0;
                break;
            case WM_LBUTTONDOWN:
                // A press that no item took puts the cursor back and gives the focus to the dialog
                // window itself.
                if (!HandleDialogMessage(record, message, wParam, lParam, &result)) {
                    SetAppCursor(TheControlLook()->dialogCursor ? TheControlLook()->dialogCursor : kArrowCursor);
                    SetFocus(window);
                }
                break;
            case kScreenPenDown:
                HandleDialogMessage(record, message, wParam, lParam, &result);
                SetFocus(window);
                // This case returns early and therefore has to unlock the record itself.
                UnlockDialogRecord(record);
                return result;
            default:
                // The window's link to its record is cleared before the items are destroyed; this
                // call goes on with the pointer it has locked.
                if (message == WM_DESTROY) SetWindowLongW(window, kDialogRecordLong, 0);
                handled = HandleDialogMessage(record, message, wParam, lParam, &result) != 0;
                break;
        }
        UnlockDialogRecord(record);
        if (handled) {
            // Once the dialog has painted itself, a wait cursor left from its preparation is
            // replaced by the arrow.
            if (message == WM_PAINT && GetAppCursor() == kWaitCursor) SetAppCursor(kArrowCursor);
            return result;
        }
    }
    if (message == WM_MENUCHAR) return 0x10000;
    // Handling the message may have destroyed the window, which must then not reach default
    // processing.
    if (!IsWindow(window)) return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}

// The return value says whether the message is finished, while *result is the answer for the
// sender. Some cases return the procedure's answer as both, so that 0 leads on to default
// processing.
int HandleDialogMessage(DialogRecord* record, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    HWND window = record->host.window;
    switch (message) {
        case WM_DESTROY:
            // The items go first, so the procedure gets WM_DESTROY when they are already
            // destroyed.
            DestroyDialogItems(record);
            CallDialogProc(record, window, message, wParam, lParam);
            return 1;
        case WM_MOVE: {
            CloseOpenDropDown();
            HWND frame = TheProgramFacts()->frameWindow;
            // Repaints at once what the move uncovered, except for a dialog that is a child of the
            // main frame and not modeless.
            if (GetParent(window) != frame || GetWindowLongW(window, kDialogModelessLong) == 1) {
                if (frame) UpdateWindow(frame);
                UpdateWindow(window);
            }
            *result = CallDialogProc(record, window, message, wParam, lParam);
            return 1;
        }
        case WM_SIZE:
            // Stored before the call so that the procedure already finds the new size in the
            // record; the dialog is invalidated after it has rearranged things.
            GetClientRect(window, &record->clientRect);
            *result = CallDialogProc(record, window, message, wParam, lParam);
            InvalidateDialog(window, record);
            return static_cast<int>(*result);
        case WM_ACTIVATE:
            if (GetWindowLongW(window, GWL_STYLE) & kDialogTabbed) {
                FocusPageOfSheet(window);
                return 1;
            }
            // Default processing of WM_ACTIVATE sets the focus to the window, which leads to
            // WM_SETFOCUS below.
            return 0;
        case WM_SETFOCUS:
            BringWindowToTop(window);
            if (GetWindowLongW(window, GWL_STYLE) & kDialogTabbed) {
                FocusPageOfSheet(window);
                return 1;
            }
            // The flag is set before an item is activated. A negative activeItem means that there
            // is none to restore.
            record->state |= kRecordHasFocus;
            if (record->activeItem >= 0) {
                SetActiveItem(record, record->activeItem);
                FocusItemByIndex(record, record->activeItem);
            }
            return 1;
        case WM_KILLFOCUS:
            record->state &= ~kRecordHasFocus;
            KillItemFocus(record);
            return 1;
        case WM_PAINT:
            PaintDialog(record, reinterpret_cast<DrawingContext*>(wParam));
            return 1;
        case WM_WINDOWPOSCHANGED:
        case CTL_OWNERDRAW:
        case CTL_MEASUREITEM:
            *result = CallDialogProc(record, window, message, wParam, lParam);
            return static_cast<int>(*result);
        // Swallowed, because default processing would look for a menu mnemonic.
        case WM_SYSCHAR:
            return 1;
        case WM_COMMAND:
            *result = HandleItemCommand(record, LOWORD(wParam), lParam, HIWORD(wParam));
            return 1;
        case WM_SYSCOMMAND:
            if (wParam == kCloseCommand) {
                // 0x20002 is control 2 with notification code 2, the same command as a click on a
                // Cancel button with that id.
                CallDialogProc(record, window, WM_COMMAND, 0x20002, 0);
                *result = 1;
                return 1;
            }
            *result = CallDialogProc(record, window, message, wParam, lParam);
            return static_cast<int>(*result);
        case WM_TIMER:
            return RouteTimerToCore(record, wParam, lParam);
        case CTL_KEYDOWN:
            // The key code travels in the high half of lParam. F1 asks the main frame for help,
            // unless a key is being captured.
            if ((lParam >> 16 & 0xFFFF) == kF1 && !TheMessageLoopFlags()->keyCapture) {
                if (HWND frame = TheProgramFacts()->frameWindow) SendMessageW(frame, kHelpRequestMessage, 0, 0);
                return 1;
            }
            [[fallthrough]];
        case WM_CHAR: {
            const int32_t focus = record->focusItem;
            // The focused core sees the key first. HandleKey runs here only when there is no such
            // core; keys that a core leaves unused arrive as CTL_UNHANDLEDKEY.
            if (focus >= 0 && focus < record->itemCount && record->items[focus].core) {
                *result = SendToCore(&record->host, record->items[focus].core, message, wParam, lParam);
                return 1;
            }
            if (message == CTL_KEYDOWN) HandleKey(record, static_cast<uint32_t>(lParam >> 16 & 0xFFFF), message);
            return 1;
        }
        case CTL_DISABLEDPRESS:
            CallDialogProc(record, window, message, wParam, lParam);
            return 1;
        case CTL_UNHANDLEDKEY:
            HandleKey(record, static_cast<uint32_t>(lParam >> 16 & 0xFFFF), message);
            return 1;
        case CTL_UNHANDLEDCHAR:
            HandleDialogKey(record, static_cast<uint32_t>(wParam & 0xFFFF), message);
            return 1;
        case CTL_KEYFIRST:
        case CTL_NOTIFY:
            *result = CallDialogProc(record, window, message, wParam, lParam);
            return 1;
        case kScreenPenDown:
            CloseOpenDropDown();
            [[fallthrough]];
        // Counted from the left press, 2, 5 and 8 are the left, right and middle double clicks.
        // The other redirected messages, such as 1308 for a left release, have no case and return
        // 0.
        case kScreenPenDown + 2:
        case kScreenPenDown + 5:
        case kScreenPenDown + 8:
        case kScreenPenMessage:
            return RouteScreenPointMessage(record, window, message, wParam, lParam, result);
        default:
            break;
    }
    if (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) {
        const int32_t routed = RouteMouseToItem(record, message, wParam, lParam);
        // The procedure hears of left presses and releases outside the items, but 0 is still
        // returned, so that DialogWindowProc can take the focus on a press.
        if (routed == 0 && (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)) {
            if (message == WM_LBUTTONDOWN) CloseOpenDropDown();
            CallDialogProc(record, window, message, wParam, lParam);
        }
        return routed;
    }
    return 0;
}
