// The position page of the character format sheet: spacing and width of
// the characters, and text raised or lowered by a share of its size.
#include "controls/core/control_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "formatdialogs/character_sheet_pages.h"
#include "formatdialogs/dialog_values.h"
#include "wince/api/user.h"

namespace {

// These index fieldTable and must keep the order of the page's field table.
enum PositionField { kSpacingField, kWidthField, kKindField, kAmountField, kRaisedSizeField, kPositionFieldCount };

// The radio buttons take the ids 42 to 44. The middle one has no name here and is reached only by
// the range test in DispatchMessageMap.
constexpr int kSpacing = 24, kWidth = 25, kNormal = 42, kLowered = 44, kAmount = 45, kAmountUnit = 46;
constexpr int kRaisedSize = 47, kRaisedSizeUnit = 48;
constexpr int kCodeFocusLost = 1;
constexpr int kCodeClicked = 2;
constexpr int kCodeChanged = 3;

// The kinds as the radio group counts them (from 1).
constexpr int kKindNormal = 1, kKindRaised = 2, kKindLowered = 3;
constexpr int32_t kPercentBase = 50;  // spacing and width are stored as percent - 50
constexpr int32_t kRaisedAmount = 40, kLoweredAmount = 30, kDefaultRaisedSize = 80;

bool Undefined(const FieldRecord& f) { return (f.flags & kFieldUndefined) != 0; }

// A stored 50 is shown as 100 percent and a stored 0 as 50. The unset byte gives an undefined,
// empty field.
int32_t ShownPercent(uint8_t stored) { return stored == kUnsetByte ? kValueUndefined : stored + kPercentBase; }

// The reverse of ShownPercent: 100 percent is stored as 50. The result is an unsigned byte, so a
// defined field must hold at least 50.
uint8_t StoredPercent(const FieldRecord& f) {
    return Undefined(f) ? kUnsetByte : static_cast<uint8_t>(f.value - kPercentBase);
}

}  // namespace

// The amount and the raised size are enabled together with their unit labels. The labels are plain
// controls without field records, so they can follow only when the page has a window.
void CharacterPositionPage::ShowAmountFields(int enable) {
    SetFieldEnabled(&fieldTable[kAmountField], enable);
    SetFieldEnabled(&fieldTable[kRaisedSizeField], enable);
    if (HWND page = PageWindow()) {
        EnableItem(page, kAmountUnit, enable);
        EnableItem(page, kRaisedSizeUnit, enable);
    }
}

int CharacterPositionPage::DataToControls() {
    if (!fieldTable || fieldCount < kPositionFieldCount) return 0;
    FieldRecord* t = fieldTable;
    const CharFormat& f = *format;
    SetFieldWord(&t[kSpacingField], ShownPercent(f.scale));
    SetFieldWord(&t[kWidthField], ShownPercent(f.width));
    // Unset and normal text both leave the amount and the raised size empty and disabled; they
    // differ only in the kind field.
    const bool moved = f.offset != kUnsetOffset && f.offset != 0;
    if (f.offset == kUnsetOffset)
        SetFieldWord(&t[kKindField], kValueUndefined);
    else
        SetFieldWord(&t[kKindField], f.offset == 0 ? kKindNormal : f.offset > 0 ? kKindRaised : kKindLowered);
    // The offset is stored as half the percentage, with its sign giving the direction: 20 shows as
    // raised by 40, and -15 as lowered by 30.
    SetFieldWord(&t[kAmountField], moved ? 2 * (f.offset < 0 ? -f.offset : f.offset) : kValueUndefined);
    SetFieldWord(&t[kRaisedSizeField], moved && f.raisedSize != kUnsetByte ? f.raisedSize : kValueUndefined);
    ShowAmountFields(moved);
    // In the style mode an empty field is a valid answer, which ControlsToData stores as unset.
    if (flags & kCharacterStyleMode) AllowEmptyFields();
    return 1;
}

int CharacterPositionPage::ControlsToData() {
    if (!fieldTable || fieldCount < kPositionFieldCount) return 0;
    const FieldRecord* t = fieldTable;
    CharFormat& f = *format;
    f.scale = StoredPercent(t[kSpacingField]);
    f.width = StoredPercent(t[kWidthField]);
    const FieldRecord& kind = t[kKindField];
    const FieldRecord& amount = t[kAmountField];
    const FieldRecord& raisedSize = t[kRaisedSizeField];
    // Without a usable kind the offset becomes unset, while the raised size keeps the value it
    // had.
    if (Undefined(kind) || kind.value < kKindNormal || kind.value > kKindLowered) {
        f.offset = kUnsetOffset;
        return 1;
    }
    if (kind.value == kKindNormal) {
        // Text made normal loses its raised size; text that was normal keeps its bytes as they were.
        if (f.offset != 0) f.raisedSize = 0;
        f.offset = 0;
        return 1;
    }
    // Raised or lowered text without an amount has an unknown offset, but its raised size is still
    // stored below.
    if (Undefined(amount)) {
        f.offset = kUnsetOffset;
    } else if (kind.value == kKindRaised) {
        // Halved towards zero: 40 percent is stored as 20, and 31 as 15.
        f.offset = static_cast<int8_t>(amount.value / 2);
    } else {
        // Halved away from zero: 31 percent lowered is stored as -16.
        f.offset = static_cast<int8_t>(-((amount.value + 1) / 2));
    }
    f.raisedSize = Undefined(raisedSize) ? kUnsetByte : static_cast<uint8_t>(raisedSize.value);
    return 1;
}

// Each click on raised or lowered puts in that kind's default amount, 40 or 30, over whatever was
// typed. The raised size gets its default of 80 only when empty, so a typed one survives a switch
// between the two.
void CharacterPositionPage::OnPositionClicked() {
    FieldRecord* t = fieldTable;
    if (Undefined(t[kKindField])) SetFieldWord(&t[kKindField], kKindNormal);
    const int kind = t[kKindField].value;
    if (kind == kKindRaised || kind == kKindLowered) {
        SetFieldWord(&t[kAmountField], kind == kKindRaised ? kRaisedAmount : kLoweredAmount);
        if (Undefined(t[kRaisedSizeField])) SetFieldWord(&t[kRaisedSizeField], kDefaultRaisedSize);
        ShowAmountFields(1);
    } else {
        SetFieldWord(&t[kAmountField], kValueUndefined);
        SetFieldWord(&t[kRaisedSizeField], kValueUndefined);
        ShowAmountFields(0);
    }
    if (flags & kCharacterStyleMode) AllowEmptyFields();
    // This comes last because UpdateSample reads the fields just set back into the format before
    // the sample is redrawn.
    UpdateSample();
}

LRESULT CharacterPositionPage::DispatchMessageMap(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kFieldDrawRequest: {
            const auto* item = reinterpret_cast<const DrawItemRecord*>(lParam);
            if (!item || static_cast<int>(item->controlId) != kCharacterSampleItem) return 1;
            char name[kFontNameSize];
            sheet->FontName(name, sizeof name);
            CharFormat shown = *format;
            // DrawCharacterSample leaves the text out when the font is unset. A font known only by
            // name so far has no index yet, so the copy gets index 0 to have its text drawn; the
            // edited format stays unset.
            if (name[0] && shown.font == kUnsetWord) shown.font = 0;
            DrawCharacterSample(w, document, &shown, name, item, sheet->sample);
            return 1;
        }
        case kFieldsWritten:
            // DataToControls may have run before the window existed, and the unit labels then
            // missed their state. It is taken again from the amount field.
            ShowAmountFields(!(fieldTable[kAmountField].flags & kFieldDisabled));
            return 0;
        case WM_COMMAND: {
            const int id = LOWORD(wParam), code = HIWORD(wParam);
            if (id >= kNormal && id <= kLowered && code == kCodeClicked) {
                OnPositionClicked();
                return 1;
            }
            // Spacing and width redraw the sample on every change, the amount and the raised size
            // only when the focus leaves them.
            if (((id == kAmount || id == kRaisedSize) && code == kCodeFocusLost) ||
                ((id == kSpacing || id == kWidth) && (code == kCodeChanged || code == kCodeFocusLost)))
                UpdateSample();
            return 0;
        }
        default:
            return CharacterSheetPage::DispatchMessageMap(w, message, wParam, lParam);
    }
}
