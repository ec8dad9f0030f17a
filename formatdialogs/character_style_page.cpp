// The style page of the character format sheet: the style the edited
// character style is based on, its size relative to that style, and its
// shortcut key.
#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "commandbars/keys/keyboard_map.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_boxes.h"
#include "dialogs/shortcut_field.h"
#include "document/model/document.h"
#include "formatdialogs/character_sheet_pages.h"
#include "formatdialogs/dialog_values.h"
#include "formatdialogs/shortcut_conflicts.h"
#include "formatdialogs/style_chains.h"
#include "platform/windows/message_loop_flags.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// These values index the field table, so their order must match the order of the page's records.
// kStyleFieldCount is the smallest table that DataToControls and ControlsToData accept.
enum StyleField { kBasedOnField, kRelativeField, kPercentField, kShortcutField, kStyleFieldCount };

constexpr int kBasedOn = 31, kRelative = 32, kPercent = 33, kShortcut = 36, kKeyUse = 64;
constexpr int kPercentUnit = 65, kBasedOnLabel = 66;
// Notification codes, compared with the high word of wParam in WM_COMMAND. The same number is read
// together with the item id, so a code has meaning only for the item it is tested with.
constexpr int kCodeFocusGained = 0, kCodeFocusLost = 1, kCodeClicked = 2, kCodeChanged = 3, kCodeTyped = 4;
constexpr int kCodeListClosed = 6, kCodeListChosen = 10;
constexpr uint32_t kWarningBox = 48;
constexpr int32_t kWholeSize = 100;

bool Undefined(const FieldRecord& f) { return (f.flags & kFieldUndefined) != 0; }

// Either of the two bits is enough to keep a style off the based-on list.
bool Listed(const CharStyle& s) { return !(s.flags & (kStyleDeleted | kStyleDeletedMark)); }

}  // namespace

// Switches the box and the percent field together. The unit label has no field record, so it can
// be switched only while the window exists; kFieldsWritten sets it later from the percent field's
// disabled flag.
void CharacterStylePage::EnableRelativeSize(int enable) {
    SetFieldEnabled(&fieldTable[kRelativeField], enable);
    SetFieldEnabled(&fieldTable[kPercentField], enable);
    if (HWND page = PageWindow()) EnableItem(page, kPercentUnit, enable);
}

// Fills the field records from the working style. The page owns only the array of names: its
// entries point into the document's style records and must not be used once those records move.
int CharacterStylePage::DataToControls() {
    if (!fieldTable || fieldCount < kStyleFieldCount) return 0;
    FieldRecord* t = fieldTable;
    const auto& styles = document->charStyles;
    MemFree(styleNames);
    // One pointer more than there are styles, so the size is not zero for an empty list. If the
    // allocation fails, the loop is skipped and the list is offered with no entries.
    styleNames = static_cast<char**>(MemAlloc(static_cast<uint32_t>((styles.count + 1) * sizeof(char*))));
    styleNameCount = 0;
    for (int32_t i = 0; styleNames && i < styles.count; i++)
        if (Listed(styles.records[i])) styleNames[styleNameCount++] = styles.records[i].name;
    FieldRecord& basedOn = t[kBasedOnField];
    basedOn.list = styleNames;
    basedOn.mask = 0;
    basedOn.count = static_cast<uint16_t>(styleNameCount);
    // basedOn can hold a number that is no style; the field then shows an empty text instead of
    // reading outside the records.
    const bool hasBase = style->basedOn >= 0 && style->basedOn < styles.count;
    // For this text field decimals holds the buffer size, so one place is kept for the end of the
    // string.
    if (basedOn.text && basedOn.decimals)
        StrCopyN(basedOn.text, hasBase ? styles.records[style->basedOn].name : "", basedOn.decimals - 1u);
    SetFieldWord(&basedOn, kFieldNone);
    // Style 0 cannot be given another base.
    SetFieldEnabled(&basedOn, sheet->styleIndex != 0);

    SetFieldWord(&t[kRelativeField], style->sizePercent != 0);
    SetFieldWord(&t[kPercentField], style->sizePercent != 0 ? style->sizePercent : kValueUndefined);
    // A style based on itself has nothing to be relative to, so both fields are disabled, unless a
    // percentage is already stored and has to stay reachable.
    EnableRelativeSize(!(style->sizePercent == 0 && style->basedOn == sheet->styleIndex));

    // The key itself lives in the shared shortcut state, which ControlsToData and ShowKeyUse read;
    // the field's text is only its display.
    ShortcutFirstKey() = style->shortcut;
    ShortcutSecondKey() = kNoSecondKey;
    FieldRecord& shortcut = t[kShortcutField];
    char text[kShortcutTextSize];
    FormatShortcutText(style->shortcut, 0, text);
    if (shortcut.text && shortcut.decimals) StrCopyN(shortcut.text, text, shortcut.decimals - 1u);
    SetFieldWord(&shortcut, kFieldNone);
    return 1;
}

// Reads the fields back into the working style. A based-on name that matches no style leaves the
// earlier base in place.
int CharacterStylePage::ControlsToData() {
    if (!fieldTable || fieldCount < kStyleFieldCount) return 0;
    const FieldRecord* t = fieldTable;
    const FieldRecord& basedOn = t[kBasedOnField];
    if (!Undefined(basedOn) && basedOn.text) {
        const int found = FindCharStyle(document, basedOn.text);
        if (found >= 0) style->basedOn = static_cast<int16_t>(found);
    }
    const FieldRecord& relative = t[kRelativeField];
    const FieldRecord& percent = t[kPercentField];
    // The percentage counts only with the box ticked and enabled. Ticked with 80 stores 80;
    // cleared, disabled, empty or below 1 stores 0, which means no relative size.
    const bool relativeOn = !Undefined(relative) && relative.value == 1 && !(relative.flags & kFieldDisabled);
    style->sizePercent =
        relativeOn && !Undefined(percent) && percent.value > 0 ? static_cast<uint16_t>(percent.value) : 0;
    style->shortcut = ShortcutFirstKey();
    return 1;
}

int CharacterStylePage::End() {
    MemFree(styleNames);
    styleNames = nullptr;
    // The page can end while the shortcut field still has the focus, so key capture is switched
    // off here as well as on focus loss.
    TheMessageLoopFlags()->keyCapture = 0;
    return CharacterSheetPage::End();
}

void CharacterStylePage::ShowKeyUse() {
    HWND page = PageWindow();
    if (!page) return;
    char text[kKeyDescriptionSize] = "";
    // Without a key the text stays empty, and sending it clears the description of the previous
    // key.
    if (ShortcutFirstKey()) DescribeKeyBinding(document, ShortcutFirstKey(), 0, TheKeyboardMaps()->current, text);
    SendItemMessage(page, kKeyUse, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

void CharacterStylePage::OnBasedOnChosen() {
    FieldRecord& basedOn = fieldTable[kBasedOnField];
    const auto& styles = document->charStyles;
    const int chosen = basedOn.text ? FindCharStyle(document, basedOn.text) : -1;
    // Two notifications lead here, list closed and entry chosen. When both come for one choice,
    // the second finds the base already stored and stops.
    if (chosen < 0 || chosen == style->basedOn) return;
    const int32_t own = sheet->styleIndex;
    // Refuses a base that is itself based on the edited style. If B is based on A, choosing B
    // while editing A would close a circle; the field then gets the name of the old base back.
    if (BasedOnLeadsTo(styles.records, styles.count, chosen, own)) {
        ShowMessageBox(GetActiveWindow(), kTextBasedOnCycle, kTextBasedOnCycleCaption, kWarningBox);
        const bool hasBase = style->basedOn >= 0 && style->basedOn < styles.count;
        StrCopyN(basedOn.text, hasBase ? styles.records[style->basedOn].name : "", basedOn.decimals - 1u);
        basedOn.flags |= kFieldRefresh;
        return;
    }
    // Choosing the style itself means it has no base, so the percentage is dropped and its fields
    // are disabled.
    if (chosen == own) style->sizePercent = 0;
    EnableRelativeSize(chosen != own);
    style->basedOn = static_cast<int16_t>(chosen);
    sheet->ApplyBasedOn(chosen, 0);
}

void CharacterStylePage::OnRelativeSizeTyped() {
    FieldRecord* t = fieldTable;
    // Typing a percentage implies that the size is relative, so the box is ticked too.
    SetFieldWord(&t[kRelativeField], 1);
    // An empty field or a value below 1 is replaced by 100, and this call leaves the format as it
    // is.
    if (Undefined(t[kPercentField]) || t[kPercentField].value < 1) {
        SetFieldWord(&t[kPercentField], kWholeSize);
        return;
    }
    const int32_t percent = t[kPercentField].value;
    if (percent == style->sizePercent) return;
    style->sizePercent = static_cast<uint16_t>(percent);
    // The index -1 keeps the base and only scales the size: typing 150 stores 150 and passes it
    // on.
    sheet->ApplyBasedOn(-1, percent);
}

void CharacterStylePage::OnRelativeSizeClicked() {
    FieldRecord* t = fieldTable;
    if (!Undefined(t[kRelativeField]) && t[kRelativeField].value == 1) {
        // Ticking the box shows the percentage the sheet works out for the present size, so the
        // size does not change.
        SetFieldWord(&t[kPercentField], sheet->RelativePercent());
        return;
    }
    SetFieldWord(&t[kPercentField], kValueUndefined);
    // Clearing the box returns the size to 100 percent; ControlsToData later stores 0 for the
    // cleared box.
    sheet->ApplyBasedOn(-1, kWholeSize);
}

LRESULT CharacterStylePage::DispatchMessageMap(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kFieldsWritten:
            SendItemMessage(w, kShortcut, EDM_SETKEYFILTER, 0, reinterpret_cast<LPARAM>(ShortcutFieldFilter));
            EnableItem(w, kBasedOnLabel, sheet->styleIndex != 0);
            EnableItem(w, kPercentUnit, !(fieldTable[kPercentField].flags & kFieldDisabled));
            ShowKeyUse();
            return 0;
        case kFieldPageMayEnd: {
            // The check gets a copy of the key by address and may alter it. The shared key is
            // replaced only after the check succeeds; a failed check answers 0 and leaves it
            // alone.
            uint16_t key = ShortcutFirstKey();
            if (!key) return 1;
            if (!CheckShortcutConflicts(PageWindow(), document, &key, sheet->styleIndex, -1)) return 0;
            ShortcutFirstKey() = key;
            return 1;
        }
        case WM_COMMAND: {
            const int id = LOWORD(wParam), code = HIWORD(wParam);
            if (id == kBasedOn && (code == kCodeListClosed || code == kCodeListChosen)) {
                OnBasedOnChosen();
                return 1;
            }
            if (id == kPercent && code == kCodeChanged) {
                OnRelativeSizeTyped();
                return 1;
            }
            if (id == kRelative && code == kCodeClicked) {
                OnRelativeSizeClicked();
                return 1;
            }
            if (id == kShortcut && code == kCodeTyped) ShowKeyUse();
            // Capture is on just while the shortcut field has the focus, so that key presses reach
            // the field.
            if (id == kShortcut && (code == kCodeFocusGained || code == kCodeFocusLost))
                TheMessageLoopFlags()->keyCapture = code == kCodeFocusGained;
            return 0;
        }
        default:
            return CharacterSheetPage::DispatchMessageMap(w, message, wParam, lParam);
    }
}
