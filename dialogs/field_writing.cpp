/*
 * Puts the contents of field records into the dialog's controls. WriteFieldsToControls walks the
 * window's table under a lock and hands a working copy of each record due for writing to
 * WriteRecord, which chooses the writer by field type. The copy then replaces the table record
 * without its refresh flag, and ApplyStates sets enabled and shown states from the stored result.
 * The list fillers take a ListMessages set, so one routine serves both list boxes and combo boxes,
 * and they share the text and number readers with the edit fields.
 */
#include "dialogs/field_writing.h"

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "controls/colorlist/color_list.h"
#include "controls/colorlist/color_list_fields.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_messages.h"
#include "controls/listbox/list_box_core.h"
#include "controls/listheader/list_header_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_numbers.h"
#include "dialogs/field_tables.h"
#include "dialogs/file_list_fields.h"
#include "dialogs/page_size_fields.h"
#include "platform/windows/help.h"
#include "wince/api/user.h"

// Both sets are filled by position and must keep the member order of ListMessages: add, select,
// reset, selectString, redraw. All members have the same type, so a swapped pair would compile and
// send the wrong message.
const ListMessages kListBoxMessages = {LBM_ADDITEM, LBM_SELECTITEM, LBM_RESET, LBM_SELECTPREFIX, LBM_SETREDRAW};
const ListMessages kComboBoxMessages = {CBM_ADDITEM, CBM_SELECTITEM, CBM_RESET, CBM_SELECTPREFIX, CBM_SETREDRAW};

namespace {

constexpr int kIndeterminate = 2;

void SetText(HWND dialog, int id, const char* text) {
    SendItemMessage(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

bool IsUndefined(const FieldRecord* f) { return (f->flags & kFieldUndefined) != 0; }

// Used once an undefined field has been shown empty. Only the value and the allowed flag change;
// kFieldUndefined stays set, so later tests in the same writing still see the field as undefined.
void MarkShownUndefined(FieldRecord* f) {
    f->value = kFieldNone;
    f->flags |= kFieldUndefinedAllowed;
}

bool IsEditField(uint16_t type) {
    switch (type) {
        case kFieldText:
        case kFieldInteger:
        case kFieldScaled:
        case kFieldMeasurement:
        case kFieldSpinInteger:
        case kFieldSpinScaled:
        case kFieldSpinMeasurement:
        case kFieldLong:
        case kFieldSpinLong:
            return true;
        default:
            return false;
    }
}

void WriteEditField(HWND dialog, FieldRecord* f) {
    // The clamp changes the record, not just the shown text, and reaches the table with the copy.
    // With min 1 and max 10, a value of 25 is shown and stored as 10. Long spin fields are not
    // clamped here.
    if (f->type == kFieldSpinInteger || f->type == kFieldSpinScaled || f->type == kFieldSpinMeasurement) {
        if (f->value < f->min) f->value = f->min;
        if (f->value > f->max) f->value = f->max;
    }
    // The limit is sent once: clearing the flag in the copy clears it in the table when the copy
    // is stored. Edit fields carry the limit in mask, unlike the combo boxes below.
    if (f->flags & kFieldSendLimit) {
        f->flags &= ~kFieldSendLimit;
        SendItemMessage(dialog, f->id, EDM_LIMITTEXT, f->mask, 0);
    }
    char number[kFieldNumberTextSize];
    const char* text = number;
    char* cut = nullptr;
    if (IsUndefined(f)) {
        MarkShownUndefined(f);
        number[0] = 0;
    } else if (f->type == kFieldText) {
        text = f->text ? f->text : "";
        // For text fields decimals is the longest text shown, with 0 for no limit. With 5,
        // "Monday" is shown as "Monda" while the record's own text stays whole. If the allocation
        // fails, the uncut text is shown.
        if (f->decimals && f->text && StrLen(f->text) > f->decimals) {
            cut = static_cast<char*>(MemAlloc(f->decimals + 1u));
            if (cut) {
                StrCopyN(cut, f->text, f->decimals);
                cut[f->decimals] = 0;
                text = cut;
            }
        }
    } else {
        FormatFieldValue(f, number);
    }
    SetText(dialog, f->id, text);
    // Freed only after SetText, because text may point into this buffer.
    MemFree(cut);
}

void WriteCheckGroup(HWND dialog, FieldRecord* f, FieldRecord* tableRecord) {
    if (f->type == kFieldTriStateGroup && IsUndefined(f)) {
        MarkShownUndefined(f);
        tableRecord->value = kFieldNone;
        // Each bit of mask stands for one box of the group. Mask 5 with three boxes puts the first
        // and third into the third state and clears the second.
        for (int k = 0; k < f->count; k++) SetItemCheck(dialog, f->id + k, (f->mask >> k) & 1 ? kIndeterminate : 0);
        return;
    }
    // The value counts from 1 while the controls count from id. With id 100, three boxes and value
    // 2, only 101 is checked; value 0 clears the whole group.
    for (int k = 1; k <= f->count; k++) SetItemCheck(dialog, f->id + k - 1, f->value == k ? 1 : 0);
}

// The value is the button's number from 1. Zero and undefined clear every button, and only
// undefined also changes the record. A negative value in a defined record leaves the buttons as
// they are. With id 200, count 3 and value 2, button 201 is checked in the range 200 to 202.
void WriteRadioGroup(HWND dialog, FieldRecord* f) {
    if (IsUndefined(f) || f->value == 0) {
        if (IsUndefined(f)) MarkShownUndefined(f);
        for (int k = 0; k < f->count; k++) SetItemCheck(dialog, f->id + k, 0);
        return;
    }
    if (f->value > 0) CheckRadioInRange(dialog, f->id, f->id + f->count - 1, f->id + f->value - 1);
}

void WriteIntegerCombo(HWND dialog, FieldRecord* f) {
    FillIntegerListField(dialog, f->id, kComboBoxMessages, f);
    char text[kFieldNumberTextSize] = "";
    if (IsUndefined(f)) {
        MarkShownUndefined(f);
        SendItemMessage(dialog, f->id, CBM_SELECTITEM, static_cast<WPARAM>(-1), 0);
    } else {
        FormatText(text, sizeof text, "%d", f->value);
    }
    // The text is set after the selection attempt, so a value that is not among the list entries
    // still appears in the box. For an undefined field the text is still empty at this point.
    SendItemMessage(dialog, f->id, CBM_SELECTPREFIX, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    SetText(dialog, f->id, text);
}

void WriteListHeader(HWND dialog, FieldRecord* f) {
    // Here list is an array of count column pointers. Without it the header keeps whatever columns
    // it has.
    auto** columns = static_cast<HeaderColumn**>(f->list);
    if (!columns) return;
    for (int j = 0; j < f->count; j++) {
        // A header made from a template has no columns yet: the first writing adds them.
        if (!SendItemMessage(dialog, f->id, LHM_SETCOLUMN, static_cast<WPARAM>(j),
                             reinterpret_cast<LPARAM>(columns[j])))
            SendItemMessage(dialog, f->id, LHM_INSERTCOLUMN, static_cast<WPARAM>(j),
                            reinterpret_cast<LPARAM>(columns[j]));
    }
}

// f is the working copy that the caller stores back, tableRecord the live record in the table. A
// branch that lets other code change the live record must copy it back into f, or the caller's
// store would undo the change.
void WriteRecord(HWND dialog, FieldRecord* f, FieldRecord* tableRecord, int all) {
    if (IsEditField(f->type)) {
        WriteEditField(dialog, f);
        return;
    }
    switch (f->type) {
        case kFieldButton:
            // A help button names the dialog's topic; the first filling keeps the one before.
            if (f->options & kFieldOptionHelp) {
                const int32_t previous = SetHelpTopic(f->value);
                // A refresh with all equal to 0 sets the topic again but leaves mask alone, so the
                // saved earlier topic is not replaced by the dialog's own.
                if (all) f->mask = static_cast<uint16_t>(previous);
            }
            break;
        case kFieldCheckGroup:
        case kFieldTriStateGroup:
            WriteCheckGroup(dialog, f, tableRecord);
            break;
        case kFieldRadioGroup:
            WriteRadioGroup(dialog, f);
            break;
        case kFieldTextList:
            FillListField(dialog, f->id, kListBoxMessages, f, 1);
            break;
        case kFieldIntegerList:
            FillIntegerListField(dialog, f->id, kListBoxMessages, f);
            if (IsUndefined(f)) {
                MarkShownUndefined(f);
                SendItemMessage(dialog, f->id, LBM_SELECTITEM, static_cast<WPARAM>(-1), 0);
            }
            break;
        case kFieldTextCombo:
            // Combo boxes keep the limit in scale, because mask already gives the element size of
            // their list (see FieldListText).
            if (f->flags & kFieldSendLimit) {
                f->flags &= ~kFieldSendLimit;
                SendItemMessage(dialog, f->id, CBM_LIMITTEXT, f->scale, 0);
            }
            FillListField(dialog, f->id, kComboBoxMessages, f, 1);
            break;
        case kFieldIntegerCombo:
            WriteIntegerCombo(dialog, f);
            break;
        case kFieldOpenFile:
        case kFieldSaveFile:
        case kFieldNameFile:
            if (all) {
                if (f->flags & kFieldSendLimit) {
                    f->flags &= ~kFieldSendLimit;
                    SendItemMessage(dialog, f->id, CBM_LIMITTEXT, f->scale, 0);
                }
                *tableRecord = *f;
                // The call works on the live record, which received the copy just before and so
                // has the limit flag cleared too. It sets value, scale and perhaps the text, and
                // the copy is reloaded to keep them.
                InitFileListField(dialog, tableRecord);
                *f = *tableRecord;
            } else if (f->options & kFieldOptionApplyText) {
                AcceptFileName(dialog, tableRecord, tableRecord->text, kAcceptApply);
                // The copy takes over what AcceptFileName changed in the live record, such as
                // value and scale, but keeps the flags it had.
                const uint16_t flags = f->flags;
                *f = *tableRecord;
                f->flags = flags;
            }
            break;
        case kFieldStatic:
            if (f->text) SetText(dialog, f->id, f->text);
            break;
        case kFieldScaledCombo:
        case kFieldMeasurementCombo:
            FillNumberListField(dialog, f->id, kComboBoxMessages, f);
            break;
        case kFieldScaledList:
        case kFieldMeasurementList:
            FillNumberListField(dialog, f->id, kListBoxMessages, f);
            break;
        case kFieldOrientation:
            CheckRadioInRange(dialog, f->id, f->id + 1, (f->options & kFieldOptionPortrait) ? f->id : f->id + 1);
            break;
        case kFieldPageSize:
            f->options |= kFieldOptionPortrait;
            FillPaperList(dialog, f, f->id);
            break;
        case kFieldOrientedPageSize:
            // The two orientation buttons stand at id and id + 1, the paper list at id + 3.
            FillPaperList(dialog, f, f->id + 3);
            if (IsUndefined(f)) {
                SetItemCheck(dialog, f->id, 0);
                SetItemCheck(dialog, f->id + 1, 0);
            } else {
                CheckRadioInRange(dialog, f->id, f->id + 1, (f->options & kFieldOptionPortrait) ? f->id : f->id + 1);
            }
            break;
        case kFieldMultiSelect:
            FillMultiSelectList(dialog, f->id, f);
            break;
        case kFieldListHeader:
            WriteListHeader(dialog, f);
            break;
        default:
            break;
    }
}

void ApplyStates(HWND dialog, const FieldRecord* f) {
    const int enable = !(f->flags & kFieldDisabled);
    const int show = !(f->flags & kFieldHidden);
    if (IsFileListField(f->type)) {
        // In a file field these are the folder list, the drive list and the current folder's text.
        // The name box, the type list and the hidden flag play no part here.
        const int ids[] = {f->id + 1, f->id + 4, f->id + 2};
        for (int id : ids) EnableItem(dialog, id, enable);
        return;
    }
    const int count = IsGroupField(f->type) ? f->count : 1;
    for (int k = 0; k < count; k++) {
        EnableItem(dialog, f->id + k, enable);
        ShowItem(dialog, f->id + k, show);
    }
}

}  // namespace

const char* FieldListText(const FieldRecord* record, int k) {
    if (!record->list) return "";
    // With a mask the texts lie in place, mask bytes apart: mask 20 and k 3 read from byte 60.
    // With mask 0 the list is an array of pointers, and a null one reads as an empty text. The
    // caller keeps k below count.
    if (record->mask) return static_cast<const char*>(record->list) + static_cast<size_t>(k) * record->mask;
    const char* text = static_cast<char* const*>(record->list)[k];
    return text ? text : "";
}

int16_t FieldListNumber(const FieldRecord* record, int k) {
    const size_t size = record->mask ? record->mask : 2;
    // Reading bytewise allows any alignment, and the cast keeps the sign: 0xFFFF gives -1. With
    // mask 4 and k 3, bytes 12 and 13 are read. The list must not be null.
    return static_cast<int16_t>(GetU16LE(static_cast<const uint8_t*>(record->list) + static_cast<size_t>(k) * size));
}

// out needs room for kFieldNumberTextSize characters. Types not named in the switch are formatted
// as measurements, so callers must not pass text fields.
void FormatFieldValue(const FieldRecord* f, char* out) {
    switch (f->type) {
        case kFieldInteger:
            FormatText(out, kFieldNumberTextSize, "%u", static_cast<uint16_t>(f->value));
            break;
        case kFieldSpinInteger:
            if (f->options & kFieldOptionSigned)
                FormatText(out, kFieldNumberTextSize, "%d", f->value);
            else
                FormatText(out, kFieldNumberTextSize, "%u", static_cast<uint16_t>(f->value));
            break;
        case kFieldLong:
        case kFieldSpinLong:
            FormatText(out, kFieldNumberTextSize, "%d", GetFieldLong(f));
            break;
        case kFieldScaled:
        case kFieldSpinScaled:
        case kFieldScaledCombo:
        case kFieldScaledList:
            FormatScaledNumber(f->value, f->scale, f->decimals, out);
            break;
        default:
            FormatMeasurement(f->value, f->scale, f->decimals, f->options, out);
            break;
    }
}

// With refill 0 the entries stay and only the selection and text are renewed. A non-empty text
// takes precedence over value, which here is an index from 0; text missing from the list is still
// written into the control.
void FillListField(HWND dialog, int id, const ListMessages& m, FieldRecord* f, int refill) {
    if ((f->options & kFieldOptionColourList) && (f->type == kFieldTextList || f->type == kFieldTextCombo)) {
        WriteColorListField(dialog, id, m.add, m.select, m.reset, m.selectString, m.redraw, f, refill);
        return;
    }
    if (refill) {
        // A set with redraw 0 skips this switching, for callers that hold drawing off around a
        // longer change.
        if (m.redraw) SendItemMessage(dialog, id, m.redraw, 0, 0);
        SendItemMessage(dialog, id, m.reset, 0, 0);
        for (int k = 0; f->list && k < f->count; k++)
            SendItemMessage(dialog, id, m.add, 0, reinterpret_cast<LPARAM>(FieldListText(f, k)));
    }
    if (IsUndefined(f)) {
        MarkShownUndefined(f);
        SendItemMessage(dialog, id, m.select, static_cast<WPARAM>(-1), 0);
        SetText(dialog, id, "");
    } else if (f->text && f->text[0]) {
        SendItemMessage(dialog, id, m.selectString, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(f->text));
        SetText(dialog, id, f->text);
    } else {
        SendItemMessage(dialog, id, m.select, static_cast<WPARAM>(f->value), 0);
        if (f->value < 0 || f->value >= f->count) SetText(dialog, id, "");
    }
    if (refill && m.redraw) SendItemMessage(dialog, id, m.redraw, 1, 0);
}

void FillIntegerListField(HWND dialog, int id, const ListMessages& m, FieldRecord* f) {
    if (!f->list) return;
    SendItemMessage(dialog, id, m.reset, 0, 0);
    if (f->count == 0) return;
    char text[kFieldNumberTextSize];
    for (int k = 0; k < f->count; k++) {
        FormatText(text, sizeof text, "%u", static_cast<uint16_t>(FieldListNumber(f, k)));
        SendItemMessage(dialog, id, m.add, 0, reinterpret_cast<LPARAM>(text));
    }
    // Formatted exactly like the entries above, since the selection is made by comparing texts.
    FormatText(text, sizeof text, "%u", static_cast<uint16_t>(f->value));
    SendItemMessage(dialog, id, m.selectString, 0, reinterpret_cast<LPARAM>(text));
}

void FillNumberListField(HWND dialog, int id, const ListMessages& m, FieldRecord* f) {
    char text[kFieldNumberTextSize];
    if (f->list) {
        SendItemMessage(dialog, id, m.reset, 0, 0);
        // The copy carries the field's type, scale, decimals and options, so entries look the same
        // as the field's own text. The selection by text at the end depends on that.
        FieldRecord entry = *f;
        for (int k = 0; k < f->count; k++) {
            entry.value = FieldListNumber(f, k);
            FormatFieldValue(&entry, text);
            SendItemMessage(dialog, id, m.add, 0, reinterpret_cast<LPARAM>(text));
        }
    }
    text[0] = 0;
    if (!IsUndefined(f)) FormatFieldValue(f, text);
    SetText(dialog, id, text);
    if (IsUndefined(f))
        SendItemMessage(dialog, id, m.select, static_cast<WPARAM>(-1), 0);
    else
        SendItemMessage(dialog, id, m.selectString, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
}

void FillMultiSelectList(HWND dialog, int id, FieldRecord* f) {
    if (!f->list) return;
    SendItemMessage(dialog, id, LBM_RESET, 0, 0);
    for (int k = 0; k < f->count; k++)
        SendItemMessage(dialog, id, LBM_ADDITEM, 0, reinterpret_cast<LPARAM>(FieldListText(f, k)));
    if (IsUndefined(f)) {
        SendItemMessage(dialog, id, LBM_SELECTROW, 0, -1);
        return;
    }
    if (!f->text) return;
    SendItemMessage(dialog, id, LBM_SELECTROW, 0, -1);
    // The indices stand in the record's buffer at any alignment.
    const int most = f->decimals / 4;
    for (int k = 0; k < f->value && k < most; k++)
        SendItemMessage(
            dialog, id, LBM_SELECTROW, 1,
            static_cast<LPARAM>(static_cast<int32_t>(GetU32LE(reinterpret_cast<uint8_t*>(f->text) + 4 * k))));
}

void WriteFieldsToControls(HWND dialog, int all) {
    FieldDialogContext* context = FindFieldContext(dialog);
    if (!context) return;
    LockFieldContext(context);
    for (int32_t i = 0; i < context->count; i++) {
        FieldRecord* record = &context->table[i];
        if (!(record->flags & kFieldRefresh) && !(all && (record->options & kFieldOptionColourList))) continue;
        // The store below replaces the whole table record. Anything written straight into the
        // table during WriteRecord survives only if that branch also copied it back.
        FieldRecord copy = *record;
        WriteRecord(dialog, &copy, record, all);
        copy.flags &= ~kFieldRefresh;
        *record = copy;
        ApplyStates(dialog, record);
    }
    UnlockFieldContext(context);
}
