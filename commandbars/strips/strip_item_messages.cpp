/*
 * Reaches strip items by command number and keeps captions, hot look and window title up to date.
 * SendStripItemMessage finds the definition a command belongs to, then answers from the strip's
 * data or passes the message to the control behind it. SetStripButtonHot drives the hot look
 * through ApplyHotLook and remembers the last strip, since the call that switches the look off may
 * pass a null window. RunStripCommand activates the first match among the shown strips, and
 * UpdateMenuBarLabels marks menu captions with letters from the current keyboard map.
 */
#include "commandbars/strips/strip_item_messages.h"

#include <cctype>

#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "commandbars/command_bar_record.h"
#include "commandbars/keys/keyboard_map.h"
#include "commandbars/strips/strip_activation.h"
#include "commandbars/strips/strip_docking.h"
#include "commandbars/strips/strip_layout.h"
#include "commandbars/strips/strip_pointer.h"
#include "commandbars/strips/tooltips.h"
#include "controls/button/button_core.h"
#include "controls/button/strip_button_state.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_record.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/display_kind.h"
#include "platform/windows/frame_messages.h"
#include "platform/windows/pointer_facts.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/status_text.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int kCaptionSize = 128;
constexpr UINT kWaitCursorId = 32514;

HWND lastHotStrip = nullptr;
int hotLookSet = 0;
// 0 only during the nested call in SetStripButtonHot, which then leaves the hover capture and the
// tooltip state alone.
int hotGuard = 1;
// The document name the message field was last given.
char shownTitle[sizeof CommandBarRecord::documentTitle];

// Sets or clears the hot look of the strip's hot control.
void ApplyHotLook(HWND window, int hot) {
    StripButtonState* buttons = TheStripButtonState();
    DialogRecord* record = LockStripRecord(window);
    StripData* strip = StripOf(record);
    if (strip == nullptr || strip->hotControl == kNoHotControl) {
        UnlockStripRecord(record);
        return;
    }
    const int32_t index = FindItemIndex(record, static_cast<int32_t>(strip->hotControl));
    DialogItem* item = index >= 0 ? &record->items[index] : nullptr;
    const bool disabled = item == nullptr || (item->style & kItemDisabled);
    // A disabled or missing item never gets the look, and one disabled while hot loses it here.
    if (disabled) hot = 0;
    bool changed = false;
    if (item != nullptr && item->core != nullptr && item->type == static_cast<int32_t>(kItemButton)) {
        auto* button = reinterpret_cast<ButtonCore*>(item->core);
        // Repaints only on a real change, so repeated calls for the same item do not flicker.
        if (((button->state & kButtonHot) != 0) != (hot != 0)) {
            button->state = static_cast<uint16_t>(hot ? button->state | kButtonHot : button->state & ~kButtonHot);
            changed = true;
        }
    } else if (item != nullptr && item->core != nullptr && item->type == static_cast<int32_t>(kItemComboBox) &&
               (item->style & 0x800)) {
        ComboBoxCore* combo = AsCombo(item->core);
        if (((combo->comboFlags & kComboHot) != 0) != (hot != 0)) {
            combo->comboFlags =
                static_cast<uint16_t>(hot ? combo->comboFlags | kComboHot : combo->comboFlags & ~kComboHot);
            changed = true;
        }
    }
    if (changed) {
        InvalidateRect(record->host.window, &item->rect, FALSE);
        UpdateWindow(record->host.window);
    }
    if (disabled) {
        buttons->hotStripItem = nullptr;
    } else {
        if (!hot) strip->hotControl = kNoHotControl;
        buttons->hotStripItem = window;
    }
    UnlockStripRecord(record);
}

LRESULT ButtonItemMessage(DialogRecord* record, StripData* strip, int definition, UINT message, WPARAM wParam,
                          LPARAM lParam) {
    switch (message) {
        case WM_ENABLE:
            EnableStripControls(record, strip, definition, static_cast<int>(lParam & 0xFFFF), wParam != 0);
            return 0;
        case BTM_GETCHECK:
            return strip->items[definition].state;
        case BTM_SETCHECK:
            // Only the low word counts and it is signed: 0xFFFF arrives as -1.
            SetStripItemState(record, strip, definition, static_cast<int16_t>(wParam & 0xFFFF), 0);
            return 0;
        default:
            return 0;
    }
}

LRESULT CommandListMessage(DialogRecord* record, StripData* strip, int definition, UINT message, WPARAM wParam) {
    const int32_t id = StripControlId(definition, 0);
    switch (message) {
        case WM_ENABLE:
            EnableStripControls(record, strip, definition, kAllStripControls, wParam != 0);
            return 0;
        case BTM_GETCHECK: {
            const LRESULT chosen = SendToStripControl(record, id, CBM_GETSELECTION, 0, 0);
            // Check states count entries from 1 while the list counts from 0: selection 2 is
            // reported as 3. No selection stays -1.
            return chosen == -1 ? -1 : chosen + 1;
        }
        case BTM_SETCHECK: {
            // The reverse mapping: 3 selects entry 2. Both 0 and values above 0x7FFF, among them a
            // -1 got from BTM_GETCHECK, become entry -1, which means no selection.
            const WPARAM entry = (wParam == 0 || wParam > 0x7FFF) ? static_cast<WPARAM>(-1) : wParam - 1;
            return SendToStripControl(record, id, CBM_SELECTITEM, entry, 0);
        }
        default:
            return 0;
    }
}

bool HasMenuBarCaption(const StripData* strip) {
    for (uint32_t d = 0; d < strip->itemCount; ++d) {
        if (strip->items[d].kind == kKindMenuText || strip->items[d].command == kCommandMenuButton) return true;
    }
    return false;
}

}  // namespace

LRESULT SendStripItemMessage(HWND window, int command, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window == nullptr) return 0;
    DialogRecord* record = LockStripRecord(window);
    StripData* strip = StripOf(record);
    if (strip == nullptr) {
        UnlockStripRecord(record);
        return 0;
    }
    LRESULT result = 0;
    const int definition = FindStripItemDef(strip, command);
    if (definition < 0) {
        // An unknown command has text length -1, which a caller can tell from an empty text of
        // length 0.
        result = message == WM_GETTEXTLENGTH ? -1 : 0;
    } else {
        // def refers into the strip's own data and is used only while the record is locked. A
        // definition may cover several commands: with def.command 500, command 502 goes to its
        // control 2.
        const StripItemDef& def = strip->items[definition];
        if (IsButtonKind(def.kind))
            result = ButtonItemMessage(record, strip, definition, message, wParam, lParam);
        else if (def.kind == kKindCommandPictureList)
            result = CommandListMessage(record, strip, definition, message, wParam);
        else if (message == WM_ENABLE)
            EnableStripControls(record, strip, definition, static_cast<int>(lParam & 0xFFFF), wParam != 0);
        else
            result =
                SendToStripControl(record, StripControlId(definition, command - def.command), message, wParam, lParam);
    }
    UnlockStripRecord(record);
    return result;
}

void SetStripButtonHot(HWND window, int hot) {
    if (!ThePointerFacts()->pointerSeen) return;
    if (window == nullptr && hotGuard) {
        if (TheStripPointer().hoverCapture) {
            TheStripPointer().captureReleased = 1;
            EndHoverCapture();
        }
        SetToolTipState(0);
    }
    // When the pointer goes from strip A to strip B, the nested call clears A's look through
    // lastHotStrip; then hotLookSet becomes 1 and B gets the look. With hotGuard at 1 the nested
    // call would also drop a running hover capture.
    if (window != nullptr && hotLookSet) {
        hotGuard = 0;
        SetStripButtonHot(nullptr, 0);
        hotGuard = 1;
    }
    if (window == nullptr && !hotLookSet && !hot) return;
    hotLookSet = hot;
    if (!hot && ToolTipState() != -1) HideToolTip(ToolTipState(), 0);
    // An exact comparison, not a bit test: any further display flag turns the hot look off too,
    // while the tooltip above is hidden all the same.
    if (TheDisplayFacts()->displayFlags != kDisplayFlatHot) return;
    if (window != nullptr) lastHotStrip = window;
    if (lastHotStrip != nullptr) ApplyHotLook(lastHotStrip, hot);
}

void UpdateMainTitle() {
    CommandBarRecord* bars = TheCommandBarRecord();
    ProgramFacts* theProgramFacts = TheProgramFacts();
    // Stored before the early return for a missing frame window, so MainTitleIsStale compares with
    // the name last handled here.
    StrCopyN(shownTitle, bars->documentTitle, sizeof shownTitle - 1);
    char prefix[kCaptionSize], text[kCaptionSize * 4], untitled[kCaptionSize];
    // The status line names the folder the file really is in.
    if (bars->documentFolder[0] == 0) LoadResString(nullptr, kTextStandardFolder, prefix, sizeof prefix);
    FormatText(text, sizeof text, "%s%s", bars->documentFolder[0] != 0 ? bars->documentFolder : prefix,
               bars->documentTitle);
    SetStatusText(kStatusMessageField, text, 0);
    LoadResString(nullptr, kTextUntitledName, untitled, sizeof untitled);
    // Only the length of the untitled name is compared, so with "Untitled" a document called
    // "Untitled2" counts as unnamed as well. The check of untitled[0] is needed because comparing
    // 0 characters would match every name.
    const bool unnamed =
        untitled[0] != 0 && StrCmpN(bars->documentTitle, untitled, static_cast<size_t>(StrLen(untitled))) == 0;
    if (theProgramFacts->frameWindow == nullptr) return;
    char program[kCaptionSize];
    LoadResString(nullptr, kTextProgramName, program, sizeof program);
    SetWindowTextNarrow(theProgramFacts->frameWindow,
                        unnamed || bars->documentTitle[0] == 0 ? program : bars->documentTitle);
}

int MainTitleIsStale() { return StrCmp(shownTitle, TheCommandBarRecord()->documentTitle) != 0; }

int MessageFieldIsEmpty() { return StatusFieldIsEmpty(kStatusMessageField); }

// Returns 1 when the command found its target. Help and close go to the frame without a search and
// return 1 even when there is no frame window; other commands need a shown strip that defines
// them, and the first in list order wins.
int RunStripCommand(int command) {
    ProgramFacts* program = TheProgramFacts();
    CommandBarRecord* bars = TheCommandBarRecord();
    if (command == kCommandHelpButton) {
        if (program->frameWindow) SendMessageW(program->frameWindow, kFrameShowHelp, 0, 0);
        return 1;
    }
    if (command == kCommandCloseButton) {
        if (program->frameWindow) SendMessageW(program->frameWindow, WM_CLOSE, 0, 0);
        return 1;
    }
    for (int i = 0; i < bars->stripCount; ++i) {
        if (!bars->stripShown[i] || bars->stripWindow[i] == nullptr) continue;
        DialogRecord* record = LockStripRecord(bars->stripWindow[i]);
        StripData* strip = StripOf(record);
        int definition = -1;
        for (uint32_t d = 0; strip != nullptr && d < strip->itemCount && definition < 0; ++d) {
            if (strip->items[d].command == command) definition = static_cast<int>(d);
        }
        if (definition >= 0) ActivateStripItem(strip, record, definition);
        UnlockStripRecord(record);
        if (definition >= 0) return 1;
    }
    return 0;
}

void ActivateStripItem(StripData* strip, DialogRecord* record, int definition) {
    ShowStripItemStatus(record, definition, 0);
    const int position = MenuBarPopupPosition(strip->items[definition].command);
    // Only commands with a menu position open a menu; for others this function just shows the
    // status text and refreshes the title.
    if (position >= 0) {
        const int32_t index = FindItemIndex(record, StripControlId(definition, 0));
        ControlCore* core = index >= 0 ? record->items[index].core : nullptr;
        ShowMenuBarMenu(strip, reinterpret_cast<ButtonCore*>(core), position, definition, record);
    }
    UpdateMainTitle();
}

// Works in two modes. With emptinessChanged, the search ends at the first shown strip with a
// menu-bar caption and the whole frame is laid out once; otherwise every shown strip is visited
// and those with such a caption are laid out singly.
void RefreshAllStrips(int emptinessChanged) {
    CommandBarRecord* bars = TheCommandBarRecord();
    ProgramFacts* program = TheProgramFacts();
    const int previousCursor = emptinessChanged ? GetAppCursor() : 0;
    if (emptinessChanged) SetAppCursor(kWaitCursorId);
    bool found = false;
    for (int i = 0; i < bars->stripCount && !(emptinessChanged && found); ++i) {
        if (!bars->stripShown[i] || bars->stripWindow[i] == nullptr) continue;
        DialogRecord* record = LockStripRecord(bars->stripWindow[i]);
        StripData* strip = StripOf(record);
        if (strip != nullptr) {
            UpdateMenuBarLabels(record);
            if (HasMenuBarCaption(strip)) {
                found = true;
                if (!emptinessChanged) LayOutStrip(record);
            }
            UpdateWindow(record->host.window);
        }
        UnlockStripRecord(record);
    }
    if (emptinessChanged && found && program->frameWindow) SendMessageW(program->frameWindow, kFrameLayout, 0, 0);
    if (emptinessChanged) SetAppCursor(previousCursor);
}

void MarkMenuCaption(const char* caption, const char* keys, char* out, int size) {
    int n = 0;
    // Old marks are dropped first, so marking a marked caption again does not pile them up.
    for (const char* p = caption; *p && n < size - 1; ++p) {
        if (*p != '&') out[n++] = *p;
    }
    out[n] = 0;
    // Keys are tried in their order, and the first that occurs in the caption is marked at its
    // first place. "Fi&le" with keys "XL" is stripped to "File"; X is not found, L matches at
    // index 2, giving "Fi&le" again. Keys must be upper case, since only the caption's letter is
    // converted.
    for (const char* key = keys; *key; ++key) {
        for (int i = 0; out[i]; ++i) {
            if (std::toupper(static_cast<unsigned char>(out[i])) != *key) continue;
            // The mark needs one more byte; without room for it the caption stays unmarked.
            if (n + 1 >= size) return;
            // Starts at n to move the terminating zero along, and runs backwards so that no
            // character is overwritten before it is copied.
            for (int j = n; j >= i; --j) out[j + 1] = out[j];
            out[i] = '&';
            return;
        }
    }
}

void UpdateMenuBarLabels(DialogRecord* record) {
    StripData* strip = StripOf(record);
    const KeyboardMap* map = CurrentKeyboardMap();
    if (strip == nullptr) return;
    for (uint32_t d = 0; d < strip->itemCount; ++d) {
        const int command = strip->items[d].command;
        if (command < kCommandFirstMenuBarButton || command > kCommandLastMenuBarButton) continue;
        // Room for 26 letters; the zero fill supplies the terminator, because k stops at 26.
        char keys[27] = {};
        int k = 0;
        // Without a map keys stays empty, and MarkMenuCaption then only strips the old mark.
        for (int e = 0; map != nullptr && e < map->entryCount && k < 26; ++e) {
            const KeyboardMapEntry& entry = map->entries[e];
            const char letter = static_cast<char>(std::toupper(entry.key & 0xFF));
            if (entry.command == command && letter >= 'A' && letter <= 'Z') keys[k++] = letter;
        }
        const int32_t id = StripControlId(static_cast<int>(d), 0);
        char current[kCaptionSize] = {}, marked[kCaptionSize];
        SendToStripControl(record, id, WM_GETTEXT, sizeof current, reinterpret_cast<LPARAM>(current));
        MarkMenuCaption(current, keys, marked, sizeof marked);
        // An unchanged caption is not set again, which spares the control a needless update.
        if (StrCmp(marked, current) != 0)
            SendToStripControl(record, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(marked));
    }
}
