/*
 * Handles a combobox's messages, translating them into messages for its edit and list parts and
 * keeping the face text, the list selection and the host's view in step. The parts answer through
 * ComboPartHostCallback, which feeds their notifications into the same handler, where
 * PartNotification turns them into combobox reports. Changing a part can make it report, so the
 * combobox marks its own changes with DrivingParts, and selection and edit reports that arrive
 * meanwhile are dropped. With an edit part, keys go there first and reach ComboBoxKeyDown only
 * when the edit part leaves them unhandled; without one they go there directly.
 */
#include <cstring>

#include "base/memory/pool.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_messages.h"
#include "controls/drawing/control_drawing.h"
#include "controls/edit/edit_core.h"
#include "controls/listbox/list_box_core.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

// Notifications of the list part.
constexpr uint32_t kListChosenWithPen = 2;
constexpr uint32_t kListDoublePress = 4;
constexpr uint32_t kListSelectionChanged = 6;
constexpr uint32_t kListEnter = 7;

// The edit part's text is read for matching in pieces of this size.
constexpr int32_t kMatchTextSize = 100;
// A selection range packed as start in the low word and end in the high word, so this runs from 0
// to 0xFFFF.
constexpr LPARAM kSelectAll = 0 | (0xFFFF << 16);
constexpr LPARAM kSelectWholeText = 0 | (32767 << 16);
// Tested against the upper half of a key message's lParam, which holds the virtual key in its low
// byte and the modifiers in its high byte.
constexpr uint32_t kAltKey = 0x400;
constexpr uint32_t kModifierMask = 0xFF00;

// kComboIconSplit is left out on purpose of the value lookup: its items are still read as text,
// although its face keeps a bare pointer as the picture kinds do.
bool IsPictureKind(const ComboBoxCore* combo) { return HasComboStyle(combo, kComboPictureSplit | kComboPicture); }

// Marks a scope in which the combobox changes its own parts. It counts instead of setting a flag,
// so the end of an inner scope does not end an outer one. Copying is ruled out because a copy
// would count down a second time.
class DrivingParts {
public:
    explicit DrivingParts(ComboBoxCore* combo) : combo_(combo) { combo_->drivingParts++; }
    ~DrivingParts() { combo_->drivingParts--; }
    DrivingParts(const DrivingParts&) = delete;
    DrivingParts& operator=(const DrivingParts&) = delete;

private:
    ComboBoxCore* combo_;
};

// Callers take any negative result as no selection, which also covers a combobox whose list part
// does not exist yet.
int32_t ListSelection(ComboBoxCore* combo) { return combo->listPart ? SendToList(combo, LBM_GETSELECTION) : -1; }

// The value an item shows on the face: its text, or its data word in the picture kinds.
const char* ItemValue(ComboBoxCore* combo, int32_t index) {
    const ListBoxCore* list = AsList(combo->listPart);
    if (IsPictureKind(combo)) {
        const ListItem* item = ListItemAtRow(list, index);
        return item ? reinterpret_cast<const char*>(static_cast<uintptr_t>(ListItemData(item))) : nullptr;
    }
    return GetListItemText(list, index);
}

// Repaints the inside of the face without its frame or the drop button. A face of 0,0,84,19 gives
// 2,2,83,18, or 1,1,83,18 in display style 1. FALSE keeps the background from being erased first.
void InvalidateFace(ControlHost* host, ComboBoxCore* combo) {
    RECT face = combo->faceRect;
    const int32_t lead = DisplayStyle() == 1 ? 1 : 2;
    face.left += lead;
    face.top += lead;
    face.right -= 1;
    face.bottom -= 1;
    InvalidateRect(host->window, &face, FALSE);
}

// Puts text on the face. With sync the list selection follows it: the item with exactly this text
// is selected, or none. The driving scope covers both parts, so neither change comes back as if
// the user had made it.
int SetComboFaceText(ControlHost* host, ComboBoxCore* combo, const char* text, int sync) {
    DrivingParts driving(combo);
    if (sync && combo->listPart && !IsPictureKind(combo)) {
        int32_t current = ListSelection(combo);
        if (current < 0) current = 0;
        // The search begins around the current item, so that among items with equal text the
        // selected one is preferred. With item 3 selected it passes 2, and if nothing is found a
        // second search passes -1. With item 0 or no selection the first search already passes -1,
        // and the second is skipped.
        int32_t found =
            SendToList(combo, LBM_FINDEXACT, static_cast<WPARAM>(current - 1), reinterpret_cast<LPARAM>(text));
        if (found < 0 && current > 0)
            found = SendToList(combo, LBM_FINDEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
        SendToList(combo, LBM_SELECTITEM, static_cast<WPARAM>(found < 0 ? -1 : found), 0);
    }
    if (combo->editPart) return SendToEdit(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    if (IsPictureKind(combo) || HasComboStyle(combo, kComboIconSplit)) {
        // The pointer itself is kept, not a copy. In the picture kinds it is a data word; for an
        // icon split combobox the string has to stay valid for as long as the face refers to it.
        combo->faceText = const_cast<char*>(text);
    } else {
        // This kind owns a copy in the host's pool, and NULL is stored as an empty string.
        // faceText is assigned only after the allocation succeeded, so a failure returns 0 without
        // losing the pointer.
        const char* value = text ? text : "";
        const uint32_t size = static_cast<uint32_t>(std::strlen(value)) + 1;
        void* block = combo->faceText ? PoolRealloc(combo->faceText, size) : PoolAlloc(host->pool, size);
        if (!block) return 0;
        combo->faceText = static_cast<char*>(block);
        std::memcpy(combo->faceText, value, size);
    }
    InvalidateFace(host, combo);
    return 1;
}

// A negative index stands for the list's current selection. When there is none, only a
// kComboPicture face is cleared; the other kinds keep what they show. Returns 0 when the face was
// set, otherwise -1.
int UpdateFaceFromSelection(ControlHost* host, ComboBoxCore* combo, int32_t index) {
    if (index < 0) index = ListSelection(combo);
    if (index < 0) {
        if (HasComboStyle(combo, kComboPicture)) {
            combo->faceText = nullptr;
            InvalidateFace(host, combo);
        }
        return -1;
    }
    const char* value = ItemValue(combo, index);
    // In the picture kinds an item's data word may be 0, so a null value is still shown there; for
    // text items it means there is nothing to show.
    if (!value && !IsPictureKind(combo)) return -1;
    SetComboFaceText(host, combo, value, 1);
    return 0;
}

// The list changes first, so an index it refuses leaves the face as it was. Index -1 clears the
// selection and returns -1 even when that worked; the text on the face stays, except that a
// kComboPicture face is emptied.
int SelectComboItem(ControlHost* host, ComboBoxCore* combo, int32_t index) {
    if (!combo->listPart) return -1;
    {
        DrivingParts driving(combo);
        if (SendToList(combo, LBM_SELECTITEM, static_cast<WPARAM>(index), 0) < 0) return -1;
    }
    if (index < 0) {
        if (HasComboStyle(combo, kComboPicture)) return UpdateFaceFromSelection(host, combo, -1);
        return -1;
    }
    return UpdateFaceFromSelection(host, combo, index);
}

void SetComboFocus(ControlHost* host, ComboBoxCore* combo, int focused) {
    // Repeated calls with the same state stop here, so the host gets one focus report per change.
    if (combo->hasFocus == focused) return;
    combo->hasFocus = focused;
    if (combo->editPart) {
        // The selection is collapsed before the edit part loses the focus, and on gaining it
        // everything is selected afterwards. The report to the host comes last, when both parts of
        // the change are done.
        if (!focused) SendToEdit(combo, EDM_SETSEL, 0, 0);
        SendToEdit(combo, focused ? WM_SETFOCUS : WM_KILLFOCUS);
        if (focused) SendToEdit(combo, EDM_SETSEL, 0, kSelectAll);
    } else {
        InvalidateRect(host->window, &combo->head.rect, TRUE);
    }
    ReportComboEvent(host, combo, focused ? kComboFocusGained : kComboFocusLost);
}

// The drop-list kind's text: at most size - 1 characters and always a terminator.
int GetDropListText(const ComboBoxCore* combo, WPARAM size, LPARAM buffer) {
    if (!combo->faceText) return -1;
    const auto length = static_cast<int32_t>(std::strlen(combo->faceText));
    auto* out = reinterpret_cast<char*>(buffer);
    const auto n = static_cast<int32_t>(size);
    // Without a buffer or room in it, the call only asks for the length.
    if (!out || n <= 0) return length;
    // The result is the full length even when the text is cut, so a caller can tell. "Yellow" with
    // size 4 copies "Yel", adds one zero and returns 6; with size 10 it copies 6 characters and
    // fills the other 4 with zeros.
    const int32_t copied = length < n - 1 ? length : n - 1;
    std::memcpy(out, combo->faceText, static_cast<size_t>(copied));
    std::memset(out + copied, 0, static_cast<size_t>(n - copied));
    return length;
}

int ComboBoxKeyDown(ControlHost* host, ComboBoxCore* combo, WPARAM wParam, LPARAM lParam) {
    const auto key = static_cast<uint32_t>((lParam >> 16) & 0xFFFF);
    const uint32_t virtualKey = key & 0xFF;
    switch (virtualKey) {
        case VK_PRIOR:
        case VK_NEXT:
        case VK_END:
        case VK_HOME:
        case VK_UP:
        case VK_DOWN:
            // On a closed list each of these keys opens it instead of moving the selection; on an
            // open one, Alt with the key closes it. A simple combobox is never toggled, as its
            // list is always shown.
            if (!combo->dropped || (combo->dropped && (key & kAltKey) && !IsSimpleCombo(combo))) {
                ToggleDropDown(host, combo);
            } else if (combo->editPart && ListSelection(combo) < 0) {
                // Typing clears the list selection, so the first navigation key afterwards picks
                // the item that matches the text instead of moving from no item.
                SyncListToEditText(host, combo, 1);
            } else {
                SendToList(combo, CTL_KEYDOWN, wParam, lParam);
            }
            return 0;
        case VK_ESCAPE:
            // Escape is reported whether or not a list is open. Closing a drop-down uses the key
            // up; otherwise it goes on to the host as unhandled.
            ReportComboEvent(host, combo, kComboEscape);
            if (combo->dropped && !IsSimpleCombo(combo)) {
                ShowDropDown(host, combo, 0);
                return 0;
            }
            break;
        case VK_RETURN:
            if (combo->dropped) {
                {
                    // The combobox reports this Enter itself, once.
                    DrivingParts driving(combo);
                    SendToList(combo, CTL_KEYDOWN, wParam, lParam);
                }
                if (!IsSimpleCombo(combo)) {
                    // The drop-down closes before the report, so a host that reacts to kComboEnter
                    // finds the list already gone.
                    ShowDropDown(host, combo, 0);
                    ReportComboEvent(host, combo, kComboEnter);
                    return 0;
                }
            }
            // A non-zero answer means the host used the Enter; otherwise the key is also offered
            // to it as unhandled below.
            if (NotifyCommand(host, &combo->head, kComboEnter, reinterpret_cast<LPARAM>(host->window))) return 0;
            break;
        default:
            break;
    }
    NotifyHost(host, &combo->head, CTL_UNHANDLEDKEY, wParam, lParam);
    return 0;
}

int ComboKey(ControlHost* host, ComboBoxCore* combo, uint32_t message, WPARAM wParam, LPARAM lParam) {
    // The edit part gets every key first. What it does not use returns as CTL_UNHANDLEDKEY and
    // continues in ComboBoxKeyDown.
    if (combo->editPart) return SendToEdit(combo, message, wParam, lParam);
    if (message == WM_CHAR) {
        if (IsDropListCombo(combo)) SendToList(combo, WM_CHAR, wParam, lParam);
        return 0;
    }
    const auto key = static_cast<uint32_t>((lParam >> 16) & 0xFFFF);
    // An open list gets Enter below; a closed one sees it first here.
    if (IsDropListCombo(combo) && (key & 0xFF) == VK_RETURN && !(key & kModifierMask) && !combo->dropped) {
        // Reports are held back here because ComboBoxKeyDown, called next, reports this Enter.
        DrivingParts driving(combo);
        SendToList(combo, CTL_KEYDOWN, wParam, lParam);
    }
    return ComboBoxKeyDown(host, combo, wParam, lParam);
}

// wParam holds the part's id in its low word and the notification code in its high word. What does
// not come from the edit part is handled as a list notification.
int PartNotification(ControlHost* host, ComboBoxCore* combo, WPARAM wParam) {
    const uintptr_t id = wParam & 0xFFFF;
    const uint32_t code = static_cast<uint32_t>((wParam >> 16) & 0xFFFF);
    if (combo->editPart && id == kComboEditPartId) {
        if (code != kEditChanged || combo->drivingParts) return 0;
        // Matching runs before the report, so the host sees a list already in step with the text.
        // If an item was selected, the host first gets kComboSelectionChanged and then
        // kComboEditChanged.
        if (!HasComboStyle(combo, kComboNoMatching)) SyncListToEditText(host, combo, 0);
        ReportComboEvent(host, combo, kComboEditChanged);
        return 0;
    }
    switch (code) {
        case kListChosenWithPen:
            if (!IsSimpleCombo(combo)) ShowDropDown(host, combo, 0);
            ReportComboEvent(host, combo, kComboChosenWithPen);
            return 0;
        case kListDoublePress:
            ReportComboEvent(host, combo, kComboDoublePress);
            return 0;
        case kListSelectionChanged: {
            if (combo->drivingParts) return 0;
            // The face is brought up to date before the report, so a host that reads the text in
            // its handler gets the new item.
            UpdateFaceFromSelection(host, combo, -1);
            int result = combo->editPart ? SendToEdit(combo, EDM_SETSEL, 0, kSelectWholeText) : -1;
            ReportComboEvent(host, combo,
                             HasComboStyle(combo, kComboPictureSplit) ? kComboFaceClicked : kComboSelectionChanged);
            return result;
        }
        case kListEnter:
            if (!combo->drivingParts) ReportComboEvent(host, combo, kComboEnter);
            return 0;
        default:
            return 0;
    }
}

// Owner-draw and measure requests of the list part name the combobox.
int PassItemRequest(ControlHost* host, ComboBoxCore* combo, uint32_t message, WPARAM wParam, LPARAM lParam) {
    if (message == CTL_OWNERDRAW) {
        auto* record = reinterpret_cast<DrawItemRecord*>(lParam);
        record->controlKind = kItemComboBox;
        record->controlId = static_cast<uint32_t>(combo->head.controlId);
    } else {
        auto* record = reinterpret_cast<MeasureItemRecord*>(lParam);
        record->controlKind = kItemComboBox;
        record->controlId = static_cast<uint32_t>(combo->head.controlId);
    }
    return NotifyHost(host, &combo->head, message, wParam, lParam);
}

// Overwrites the caller's region with the area of the parts or the face. For the kinds with a
// drop-down it leaves out the button: a control from 0 to 100 with a 16 pixel button ends at 84,
// or at 77 when framed in display style 1 or 2.
int ComboRegion(ControlHost* host, ComboBoxCore* combo, HRGN region) {
    if (!region) return 0;
    if (IsSimpleCombo(combo)) {
        SendToList(combo, CTL_GETREGION, reinterpret_cast<WPARAM>(region), 0);
        HRGN edit = CreateRectRgn(0, 0, 0, 0);
        SendToEdit(combo, CTL_GETREGION, reinterpret_cast<WPARAM>(edit), 0);
        // XOR keeps what exactly one of the two parts covers. CombineRgn writes its result into
        // region, so the temporary region still has to be deleted.
        CombineRgn(region, region, edit, RGN_XOR);
        DeleteObject(edit);
        return 1;
    }
    const RECT& r = combo->head.rect;
    int32_t right = r.right - ComboButtonWidth();
    if (HasComboStyle(combo, kComboFramed) && DisplayStyle() <= 2) right -= 7;
    SetRectRgn(region, r.left, r.top, right, r.bottom);
    (void)host;
    return 1;
}

int ComboEnable(ControlHost* host, ComboBoxCore* combo, int enable) {
    // Both sides are true when the control is disabled and should be, and both false when it is
    // enabled and should be, so a call that changes nothing ends here.
    if (IsCoreDisabled(&combo->head) == !enable) return 0;
    if (combo->listPart && combo->dropped) SendToList(combo, WM_ENABLE, static_cast<WPARAM>(enable));
    if (combo->editPart) SendToEdit(combo, WM_ENABLE, static_cast<WPARAM>(enable));
    return EnableCore(host, &combo->head, enable);
}

// Without a list part, adding, inserting and deleting items answer -2, while searches and item
// text queries answer -1. Messages not named here return 0.
int Dispatch(ControlHost* host, ComboBoxCore* combo, uint32_t message, WPARAM wParam, LPARAM lParam) {
    const auto index = static_cast<int32_t>(wParam);
    auto text = reinterpret_cast<const char*>(lParam);
    const bool list = combo->listPart != nullptr;
    switch (message) {
        case WM_DESTROY:
            // The drop-down's bookkeeping and window let go of the combobox while its memory is
            // still valid. With a non-zero wParam the block is freed at the end, and the caller
            // must not use the core again.
            ForgetDropDown(host, combo);
            ReleaseDropListWindow(host, combo);
            // The parts stay in the pool; what the edit part holds outside it goes.
            SendToEdit(combo, WM_DESTROY, 0, 0);
            if (wParam) PoolFree(combo);
            return 0;
        case WM_SETFOCUS:
            SetComboFocus(host, combo, 1);
            if (!IsSimpleCombo(combo)) RememberDropDown(host, combo);
            return 0;
        case WM_KILLFOCUS:
            // The focus change is reported first, so the host can receive kComboFocusLost while
            // the drop-down is still open.
            SetComboFocus(host, combo, 0);
            if (!IsSimpleCombo(combo)) {
                ShowDropDown(host, combo, 0);
                ForgetDropDown(host, combo);
            }
            return 0;
        case WM_ENABLE:
            return ComboEnable(host, combo, static_cast<int>(wParam));
        case WM_SETTEXT:
            return SetComboFaceText(host, combo, text, 1);
        case WM_GETTEXT:
            if (combo->editPart) return SendToEdit(combo, message, wParam, lParam);
            return IsDropListCombo(combo) ? GetDropListText(combo, wParam, lParam) : 0;
        case WM_GETTEXTLENGTH:
            if (combo->editPart) return SendToEdit(combo, message, wParam, lParam);
            if (!IsDropListCombo(combo)) return 0;
            return combo->faceText ? static_cast<int>(std::strlen(combo->faceText)) : -1;
        case WM_PAINT:
            PaintComboBox(host, combo, reinterpret_cast<DrawingContext*>(wParam));
            return 0;
        case WM_CHAR:
        case CTL_KEYDOWN:
            return ComboKey(host, combo, message, wParam, lParam);
        case WM_COMMAND:
            return PartNotification(host, combo, wParam);
        case CTL_OWNERDRAW:
        case CTL_MEASUREITEM:
            return PassItemRequest(host, combo, message, wParam, lParam);
        case CTL_GETREGION:
            return ComboRegion(host, combo, reinterpret_cast<HRGN>(wParam));
        case CBM_ADDITEM:
            return list ? SendToList(combo, LBM_INSERTITEM, static_cast<WPARAM>(-1), lParam) : -2;
        case CBM_DELETEITEM:
            return list ? SendToList(combo, LBM_DELETEITEM, wParam, lParam) : -2;
        case CBM_INSERTITEM:
            return list ? SendToList(combo, LBM_INSERTITEM, wParam, lParam) : -2;
        case CBM_SELECTITEM:
            return SelectComboItem(host, combo, index) < 0 ? -1 : 0;
        case CBM_LIMITTEXT:
            if (combo->editPart) SendToEdit(combo, EDM_LIMITTEXT, wParam, lParam);
            return 0;
        case CBM_GETLISTRECT:
            if (list) SendToList(combo, LBM_GETRECT, 0, lParam);
            return 0;
        case CBM_SETLISTSIZE: {
            // The rectangle's right and bottom serve as width and height, packed as WM_SIZE
            // expects: 120 by 80 becomes 0x00500078.
            const auto* r = reinterpret_cast<const RECT*>(lParam);
            if (list && r)
                SendToList(combo, WM_SIZE, 0,
                           static_cast<LPARAM>((static_cast<uint32_t>(r->bottom & 0xFFFF) << 16) |
                                               static_cast<uint32_t>(r->right & 0xFFFF)));
            return 0;
        }
        case CBM_GETDROPPEDSTATE:
            return combo->dropped;
        case CBM_GETSELECTION:
            return ListSelection(combo);
        case CBM_RESET:
            return list ? SendToList(combo, LBM_RESET, wParam, lParam) : -1;
        case CBM_SELECTPREFIX: {
            if (!list) return -1;
            int result;
            {
                // Only the list's selection is made under the scope; the face follows from the new
                // selection afterwards. The result is the list's own, whether or not the face
                // could be updated.
                DrivingParts driving(combo);
                result = SendToList(combo, LBM_SELECTPREFIX, wParam, lParam);
            }
            UpdateFaceFromSelection(host, combo, -1);
            return result;
        }
        case CBM_GETITEMTEXT:
            // The buffer record carries its size: the text is cut to fit it.
            return list ? SendToList(combo, LBM_GETTEXT, wParam, lParam) : -1;
        case CBM_SETEDITSEL:
            return combo->editPart ? SendToEdit(combo, EDM_SETSEL, wParam, lParam) : -1;
        case CBM_GETEDITSEL:
            return combo->editPart ? SendToEdit(combo, EDM_GETSEL, wParam, lParam) : -1;
        case CBM_FINDPREFIX:
            return list ? SendToList(combo, LBM_FINDPREFIX, wParam, lParam) : -1;
        case CBM_FINDEXACT:
            return list ? SendToList(combo, LBM_FINDEXACT, wParam, lParam) : -1;
        case CBM_GETCOUNT:
            return list ? SendToList(combo, LBM_GETCOUNT) : -1;
        case CBM_GETITEMTEXTLEN:
            return list ? SendToList(combo, LBM_GETTEXTLEN, wParam, lParam) : -1;
        case CBM_SETFACETEXT:
            // Without sync only the face changes; the list keeps its selection even if the text
            // matches another item.
            return SetComboFaceText(host, combo, text, 0);
        case CBM_SETREDRAW:
            if (list) SendToList(combo, LBM_SETREDRAW, wParam, lParam);
            return 0;
        case CBM_SHOWDROPDOWN:
            if (!IsSimpleCombo(combo)) ShowDropDown(host, combo, wParam ? 1 : 0);
            return 0;
        case CBM_GETFACEVALUE:
            // The face value is a pointer; callers of the window read it through the core.
            return static_cast<int>(reinterpret_cast<uintptr_t>(combo->faceText));
        case CBM_GETITEMHEIGHT:
            return list ? SendToList(combo, LBM_GETITEMHEIGHT) : -1;
        case CBM_GETOPENSELECTION:
            return combo->selectionAtOpen;
        case CBM_SETICON:
            if (HasComboStyle(combo, kComboIconSplit)) {
                combo->iconId = index;
                InvalidateRect(host->window, &combo->head.rect, FALSE);
            }
            return 0;
        case CTL_UNHANDLEDKEY:
            // This goes straight to ComboBoxKeyDown. Passing through ComboKey would hand the key
            // to the edit part that has just declined it, and it would come back endlessly.
            return ComboBoxKeyDown(host, combo, wParam, lParam);
        case CTL_MOVE:
            return MoveComboBox(host, combo, reinterpret_cast<const RECT*>(lParam));
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
            HandleComboPen(host, combo, message, wParam, lParam);
            return 0;
        default:
            return 0;
    }
}

}  // namespace

// The list may live in the drop list window, so it is addressed through listHost, not through the
// host the combobox is in. A missing part answers -1, which spares callers a check.
int SendToList(ComboBoxCore* combo, uint32_t message, WPARAM wParam, LPARAM lParam) {
    return combo->listPart ? SendToCore(combo->listHost, combo->listPart, message, wParam, lParam) : -1;
}

int SendToEdit(ComboBoxCore* combo, uint32_t message, WPARAM wParam, LPARAM lParam) {
    return combo->editPart ? SendToCore(combo->comboHost, combo->editPart, message, wParam, lParam) : -1;
}

void ReportComboEvent(ControlHost* host, ComboBoxCore* combo, uint32_t code) {
    NotifyCommand(host, &combo->head, code, reinterpret_cast<LPARAM>(host->window));
}

// Brings the list in step with typed text in one of two ways. With "Re" typed over Blue, Red,
// Yellow, complete 0 clears the selection and asks the list to scroll to the match, leaving the
// text alone; complete 1 selects Red and puts "Red" on the face, fully selected. Returns 0 when a
// part is missing or there is no item to show.
int SyncListToEditText(ControlHost* host, ComboBoxCore* combo, int complete) {
    if (!combo->editPart || !combo->listPart) return 0;
    // The edit part fills the whole buffer it is given without a terminator
    // when its text is as long: one byte more keeps the text terminated.
    char text[kMatchTextSize + 1] = {};
    SendToEdit(combo, WM_GETTEXT, kMatchTextSize, reinterpret_cast<LPARAM>(text));
    if (complete) {
        {
            DrivingParts driving(combo);
            SendToList(combo, LBM_SELECTPREFIX, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
            // When no item starts with the text, the first one is taken. An empty list still has
            // no selection after that, and the missing item text ends the call below.
            if (ListSelection(combo) < 0) SendToList(combo, LBM_SELECTITEM, 0, 0);
        }
        const char* itemText = ItemValue(combo, ListSelection(combo));
        if (!itemText) return 0;
        SetComboFaceText(host, combo, itemText, 1);
        SendToEdit(combo, EDM_SETSEL, 0, kSelectAll);
        ReportComboEvent(host, combo, kComboSelectionChanged);
        return 1;
    }
    // The selected item no longer stands for the text being typed. Clearing it is reported only if
    // something was selected, so further typing does not repeat the report.
    if (ListSelection(combo) >= 0) {
        {
            DrivingParts driving(combo);
            SendToList(combo, LBM_SELECTITEM, static_cast<WPARAM>(-1), 0);
        }
        ReportComboEvent(host, combo, kComboSelectionChanged);
    }
    SendToList(combo, LBM_SCROLLPREFIXTOTOP, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    return 1;
}

int ComboPartHostCallback(ControlHost* host, ControlCore* part, uint32_t code, WPARAM wParam, LPARAM lParam) {
    ComboBoxCore* combo = AsCombo(part->ownerCore);
    if (code == CTL_FOCUSREQUEST) {
        // A combobox that already has the focus does not ask for it again when one of its parts is
        // pressed.
        if (!combo->hasFocus) NotifyHost(host, &combo->head, CTL_FOCUSREQUEST, wParam, lParam);
        return 0;
    }
    if (code == CTL_UNHANDLEDKEY) {
        // Only the edit part's unused keys are taken back. The list gets its keys from the
        // combobox itself, so returning them would send the same key round again.
        if (part == combo->editPart) SendToCore(combo->comboHost, &combo->head, CTL_UNHANDLEDKEY, wParam, lParam);
        return 0;
    }
    // The host passed in is the part's, which for a drop-down list is not the combobox's, so the
    // message is sent with comboHost.
    return SendToCore(combo->comboHost, &combo->head, code, wParam, lParam);
}

int ComboBoxHandler(ControlHost* host, ControlCore* core, uint32_t message, WPARAM wParam, LPARAM lParam) {
    HostCallScope scope(host);
    return Dispatch(host, AsCombo(core), message, wParam, lParam);
}
