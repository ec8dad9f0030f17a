/*
 * Turns taps on group, button and spin controls into new record values and brings the controls in
 * line with them. GroupFieldClick picks a handler by the record's type, while SpinField reads the
 * typed text, steps and limits the value and writes it back. The field record keeps the state
 * between taps, so the check and radio code finds the control to clear from the stored value, not
 * by asking the controls. An expand button first resizes the dialog, then has ShowExpandedGroups
 * find the window's context and show the hidden records.
 */
#include "dialogs/field_notifications.h"

#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_units.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_numbers.h"
#include "dialogs/field_reading.h"
#include "dialogs/field_tables.h"
#include "dialogs/field_writing.h"
#include "dialogs/page_size_fields.h"
#include "platform/windows/help.h"
#include "wince/api/user.h"

namespace {

constexpr int kIndeterminate = 2;
constexpr int kSpinDown = 2;
constexpr int kQuarterCentimetreStep = 118;  // 2.5 mm in 1/1200 inch, rounded down
constexpr int kMillimetreStep = 47;
constexpr int kTenthsPerQuarterCentimetre = 25;
constexpr int kTenthsPerMillimetre = 10;

bool IsUndefined(const FieldRecord* f) { return (f->flags & kFieldUndefined) != 0; }

void ClickCheckOrRadio(HWND dialog, int c, FieldRecord* f) {
    // A tri-state group with nothing checked turns undefined on a tap, whichever member was
    // tapped: the members whose mask bit is set become indeterminate. The next tap clears those
    // marks before the common code below runs.
    if (f->type == kFieldTriStateGroup && (f->flags & kFieldUndefinedAllowed)) {
        if (f->value == 0) {
            f->value = kFieldNone;
            for (int k = 0; k < f->count; k++)
                if ((f->mask >> k) & 1) SetItemCheck(dialog, f->id + k, kIndeterminate);
            return;
        }
        if (f->value == kFieldNone)
            for (int k = 0; k < f->count; k++)
                if ((f->mask >> k) & 1) SetItemCheck(dialog, f->id + k, 0);
    }
    // The value is the 1-based position of the checked control. With id 100 and value 2, control
    // 101 is checked; a tap on 102 clears 101 and stores 3. Value 0 gives 99, which is no member,
    // hence the test against id.
    const int checked = f->id + f->value - 1;
    if (c != checked) {
        if (checked >= f->id) SetItemCheck(dialog, checked, 0);
        SetItemCheck(dialog, c, 1);
        f->value = static_cast<int16_t>(c - f->id + 1);
        return;
    }
    if (f->type == kFieldRadioGroup) {
        if (!(f->flags & kFieldUndefinedAllowed)) return;
        SetItemCheck(dialog, c, 0);
        f->value = kFieldNone;
        return;
    }
    SetItemCheck(dialog, c, 0);
    f->value = 0;
}

void ClickButton(HWND dialog, FieldRecord* f) {
    if (f->options & kFieldOptionOwnHelpTopic) {
        const int32_t previous = SetHelpTopic(f->value);
        ShowHelp(dialog, kHelpCurrentTopic);
        SetHelpTopic(previous);
        return;
    }
    if (f->options & kFieldOptionHelp) {
        ShowHelp(dialog, kHelpCurrentTopic);
        return;
    }
    // Here mask and decimals hold the two numbers for ResizeDialog. The option bit is cleared at
    // the end, so a second tap does nothing.
    if (f->options & kFieldOptionExpand) {
        ResizeDialog(dialog, f->mask, f->decimals, !(f->options & kFieldOptionExpandUncentred));
        ShowExpandedGroups(dialog);
        if (!(f->flags & kFieldShownOnExpand)) EnableItem(dialog, f->id, 0);
        f->options &= ~kFieldOptionExpand;
    }
}

void ClickOrientation(HWND dialog, int c, FieldRecord* f) {
    const bool portrait = c == f->id;
    CheckRadioInRange(dialog, f->id, f->id + 1, c);
    // A tap on the orientation already set must stop here, or the page size texts would be swapped
    // again. An undefined field goes on but skips the swap, so its flag may be cleared only after
    // that test.
    if (!IsUndefined(f) && portrait == ((f->options & kFieldOptionPortrait) != 0)) return;
    if (portrait)
        f->options |= kFieldOptionPortrait;
    else
        f->options &= ~kFieldOptionPortrait;
    if (f->type == kFieldOrientedPageSize && !IsUndefined(f)) SwapPageSizeTexts(dialog, f, f->id + 3);
    f->flags &= ~kFieldUndefined;
    if (f->count > 2) InvalidateItem(dialog, f->id + 2, nullptr);
}

bool IsSignedSpin(const FieldRecord* f) {
    return (f->type == kFieldSpinInteger || f->type == kFieldSpinMeasurement) && (f->options & kFieldOptionSigned);
}

// Unsigned fields keep bounds above 32767 in 16 bits: a max stored as -25536 counts as 40000.
int32_t Limit(int32_t v, const FieldRecord* f, bool signedCompare) {
    const int32_t low = signedCompare ? f->min : static_cast<uint16_t>(f->min);
    const int32_t high = signedCompare ? f->max : static_cast<uint16_t>(f->max);
    if (v > high) v = high;
    if (v < low) v = low;
    return v;
}

// A centimetre field steps in whole tenths of a millimetre, so that 1 cm
// and 2.5 mm steps land on round values.
bool MetricStep(const FieldRecord* f, int32_t step, int32_t* v) {
    if (f->type != kFieldSpinMeasurement || f->scale != 1200 || step == 0) return false;
    const int32_t size = step < 0 ? -step : step;
    int32_t tenths = 0;
    if (size % kQuarterCentimetreStep == 0)
        tenths = size / kQuarterCentimetreStep * kTenthsPerQuarterCentimetre;
    else if (size % kMillimetreStep == 0)
        tenths = size / kMillimetreStep * kTenthsPerMillimetre;
    else
        return false;
    // Rounds to tenths of a millimetre before stepping. Value 1062 with step 118 gives 225, then
    // 250, then 1181, where plain adding would give 1180 and drift from 2.5 cm.
    int32_t m = (static_cast<uint16_t>(f->value) * 254 / 120 + 5) / 10;
    m += step < 0 ? -tenths : tenths;
    *v = m * 1200 / 254;
    return true;
}

}  // namespace

void GroupFieldClick(HWND dialog, int c, FieldRecord* f) {
    switch (f->type) {
        case kFieldCheckGroup:
        case kFieldRadioGroup:
        case kFieldTriStateGroup:
            ClickCheckOrRadio(dialog, c, f);
            break;
        case kFieldButton:
            ClickButton(dialog, f);
            break;
        case kFieldOrientation:
        case kFieldOrientedPageSize:
            ClickOrientation(dialog, c, f);
            break;
        default:
            break;
    }
}

void ShowExpandedGroups(HWND dialog) {
    FieldDialogContext* context = FindFieldContext(dialog);
    if (!context) return;
    for (int32_t i = 0; i < context->count; i++) {
        const FieldRecord* f = &context->table[i];
        if (!(f->flags & kFieldShownOnExpand)) continue;
        for (int j = 0; j < f->count; j++) ShowItem(dialog, f->id + j, 1);
    }
}

void SpinField(HWND dialog, int, int code, FieldRecord* f) {
    const bool signedCompare = IsSignedSpin(f);
    // The typed text is read first so that the step starts from what the user sees. If it cannot
    // be read, no step is taken and the record's limited value replaces the entry.
    if (ReadField(dialog, f, 0)) {
        const int32_t step = code == kSpinDown ? -static_cast<int32_t>(f->step) : f->step;
        int32_t v = 0;
        if (!MetricStep(f, step, &v)) v = (signedCompare ? f->value : static_cast<uint16_t>(f->value)) + step;
        // The sum is limited in 32 bits before it is narrowed, so a step past the 16-bit range
        // stops at the bound instead of wrapping.
        f->value = static_cast<int16_t>(Limit(v, f, signedCompare));
    } else {
        f->value = static_cast<int16_t>(Limit(f->value, f, true));
    }
    char text[kFieldNumberTextSize];
    FormatFieldValue(f, text);
    FocusItem(dialog, f->id);
    SendItemMessage(dialog, f->id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    SendItemMessage(dialog, f->id, EDM_NOTIFYCHANGE, 0, 0);
    InvalidateItem(dialog, f->id, nullptr);
    UpdateWindow(dialog);
}
