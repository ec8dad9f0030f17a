/*
 * Reads the fields of a dialog back from their controls into their records. ValidateFields walks
 * the table under a lock and hands the records to ReadField, which works on a copy, picks a helper
 * by field type and writes the copy back. The helpers share a Reading: an entry that cannot be
 * used sets the invalid flag on the copy and drops the result to 0, while an empty or unselected
 * field that may be undefined is no failure. File-list types skip the copy and work on the record
 * itself.
 */
#include "dialogs/field_reading.h"

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/scan_text.h"
#include "base/text/strings.h"
#include "controls/colorlist/color_list.h"
#include "controls/colorlist/color_list_fields.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/listbox/list_box_core.h"
#include "controls/listheader/list_header_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_messages.h"
#include "dialogs/field_numbers.h"
#include "dialogs/field_tables.h"
#include "dialogs/field_writing.h"
#include "dialogs/file_list_fields.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int kEntrySize = 150;    // entries are read for at most 149 characters
constexpr int kMessageSize = 150;  // range messages
constexpr uint32_t kStopBox = 16;
constexpr int32_t kLowestShort = -32767;
constexpr int32_t kHighestShort = 65535;
constexpr int32_t kPageSizeLimitInches = 22;

// f points to ReadField's working copy, not to the table's record. result starts at 1 and is only
// ever lowered.
struct Reading {
    HWND dialog;
    FieldRecord* f;
    int report;
    int result;
};

bool Allowed(const FieldRecord* f) { return (f->flags & kFieldUndefinedAllowed) != 0; }

void SetUndefined(FieldRecord* f) { f->flags |= kFieldUndefined; }

// The flag and the result are set with or without report, which governs just the message and the
// focus. message carries either a text number or a pointer to finished text, as FailRange passes
// it.
void FailAt(Reading& r, int controlId, uintptr_t message) {
    if (r.report) {
        ShowFieldMessage(r.dialog, message, kTextCheckCaption, kStopBox);
        FocusItem(r.dialog, controlId);
    }
    r.f->flags |= kFieldInvalid;
    r.result = 0;
}

void Fail(Reading& r, uintptr_t message) { FailAt(r, r.f->id, message); }

int TextLength(HWND dialog, int id) { return static_cast<int>(SendItemMessage(dialog, id, WM_GETTEXTLENGTH, 0, 0)); }

// The first byte is cleared before size is looked at, so the buffer needs room for one byte even
// when size is 0.
void ReadText(HWND dialog, int id, char* buffer, int size) {
    buffer[0] = 0;
    if (size > 0) SendItemMessage(dialog, id, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer));
}

int ItemText(HWND dialog, int id, UINT message, int index, char* buffer, int size) {
    buffer[0] = 0;
    ListTextBuffer request = {buffer, static_cast<uint32_t>(size)};
    return static_cast<int>(
        SendItemMessage(dialog, id, message, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&request)));
}

// A record's own message number counts only for types with a step word, and 0 means it has none.
uintptr_t RangeMessage(const FieldRecord* f, uint32_t fallback) {
    return FieldHasStepWord(f->type) && f->messageId ? f->messageId : fallback;
}

// The range message of a record, a format of two values or two texts.
void FailRange(Reading& r, const char* low, const char* high, uint32_t fallback) {
    char format[kMessageSize], message[kMessageSize];
    LoadResString(nullptr, static_cast<uint32_t>(RangeMessage(r.f, fallback)), format, sizeof format);
    FormatText(message, sizeof message, format, low, high);
    Fail(r, reinterpret_cast<uintptr_t>(message));
}

// The bounds are shown as the field shows its numbers.
void FailIntegerRange(Reading& r, uint32_t fallback, int32_t low, int32_t high) {
    char format[kMessageSize], message[kMessageSize];
    LoadResString(nullptr, static_cast<uint32_t>(RangeMessage(r.f, fallback)), format, sizeof format);
    // The long-range text is formatted with long arguments, the other with int. A record's own
    // message must use the conversions that match its field type.
    if (fallback == kTextLongRange)
        FormatText(message, sizeof message, format, static_cast<long>(low), static_cast<long>(high));
    else
        FormatText(message, sizeof message, format, static_cast<int>(low), static_cast<int>(high));
    Fail(r, reinterpret_cast<uintptr_t>(message));
}

// Types 2 and 21 hold 16 bits, types 31 and 32 a 32-bit value; both are
// range-checked when the record asks for it (always for the spin types).
void ReadWholeNumber(Reading& r, bool wide) {
    FieldRecord* f = r.f;
    char text[kEntrySize];
    ReadText(r.dialog, f->id, text, sizeof text);
    // An empty entry that may be undefined leaves the old value in place. Where it may not be, the
    // parser refuses the empty text and the field fails.
    if (!text[0] && Allowed(f)) {
        SetUndefined(f);
        return;
    }
    int32_t value = 0;
    int16_t shortValue = 0;
    if (!(wide ? ParseLongNumber(text, &value) : ParseShortNumber(text, &shortValue))) {
        Fail(r, kTextNotANumber);
        return;
    }
    int32_t low = f->min, high = f->max;
    // In a 32-bit field min and max together hold the lower bound, so the upper one has to come
    // from longMax.
    if (wide) {
        SetFieldLong(f, value);
        low = GetFieldLongMin(f);
        high = static_cast<int32_t>(f->longMax);
    } else {
        f->value = value = shortValue;
    }
    const uint16_t spinType = wide ? kFieldSpinLong : kFieldSpinInteger;
    const bool checked = f->type == spinType || (f->flags & kFieldCheckRange);
    // A disabled field is still parsed and stored, but its range is not checked.
    if (!checked || (f->flags & kFieldDisabled) || (value >= low && value <= high)) return;
    if (wide || (f->type == kFieldSpinInteger && (f->options & kFieldOptionSigned)))
        FailIntegerRange(r, wide ? kTextLongRange : kTextIntegerRange, low, high);
    else
        // Unsigned 16-bit fields show 0 to 65535.
        FailIntegerRange(r, kTextIntegerRange, static_cast<uint16_t>(low), static_cast<uint16_t>(high));
}

// Types 9, 20, 22, 23: an entry the user did not touch keeps the exact value.
void ReadNumberOrLength(Reading& r, bool length) {
    FieldRecord* f = r.f;
    char shown[kFieldNumberTextSize], text[kEntrySize];
    FormatFieldValue(f, shown);
    ReadText(r.dialog, f->id, text, sizeof text);
    // Parsing the shown text again could lose digits that formatting rounded away, so equal text
    // skips the parser. The kept value still goes through the range check below.
    if (StrCmp(shown, text) != 0) {
        if (!text[0] && Allowed(f)) {
            SetUndefined(f);
            return;
        }
        // These helpers show their own message and mark the record invalid, which leaves only the
        // result to set here.
        if (!(length ? ReadMeasurementText(r.dialog, text, f, r.report)
                     : ReadScaledText(r.dialog, text, f, r.report))) {
            r.result = 0;
            return;
        }
    }
    const bool checked =
        f->type == kFieldSpinScaled || f->type == kFieldSpinMeasurement || (f->flags & kFieldCheckRange);
    if (!checked || (f->flags & kFieldUndefined) || (f->value >= f->min && f->value <= f->max)) return;
    char low[kFieldNumberTextSize], high[kFieldNumberTextSize];
    // options already carries the unit that ReadMeasurementText took from the entry, so the bounds
    // are formatted with that unit.
    if (length) {
        FormatMeasurement(f->min, f->scale, 3, f->options, low);
        FormatMeasurement(f->max, f->scale, 3, f->options, high);
    } else {
        FormatScaledNumber(f->min, f->scale, f->decimals, low);
        FormatScaledNumber(f->max, f->scale, f->decimals, high);
    }
    FailRange(r, low, high, kTextMeasurementRange);
}

void ReadTextList(Reading& r) {
    FieldRecord* f = r.f;
    // The test looks at the value the record already holds, not at the control, so a record still
    // at kFieldNone is undefined without asking the list.
    if (Allowed(f) && f->value == kFieldNone) {
        SetUndefined(f);
        return;
    }
    f->value = static_cast<int16_t>(SendItemMessage(r.dialog, f->id, LBM_GETSELECTION, 0, 0));
    if (!f->text || !f->decimals) return;
    // With no selection, or when the entry cannot be fetched, the buffer ends up as an empty
    // string.
    if (f->value < 0 || ItemText(r.dialog, f->id, LBM_GETTEXT, f->value, f->text, f->decimals) < 0) f->text[0] = 0;
}

void ReadTextCombo(Reading& r) {
    FieldRecord* f = r.f;
    if (TextLength(r.dialog, f->id) == 0) {
        // A selection of -1 becomes 0 here and counts as none. An empty text with an entry
        // selected is therefore a defined choice.
        const int stand = static_cast<int>(SendItemMessage(r.dialog, f->id, CBM_GETSELECTION, 0, 0)) + 1;
        if (stand < 1 && Allowed(f)) {
            SetUndefined(f);
            return;
        }
    }
    char local[kEntrySize];
    // Without a buffer of its own the record still needs the text for the list search below, so a
    // local one stands in.
    char* text = f->text && f->decimals ? f->text : local;
    ReadText(r.dialog, f->id, text, text == local ? static_cast<int>(sizeof local) : f->decimals);
    // With a list or colour list, value is the position of the text found there, or -1 for text
    // that is not in it.
    if (f->list || (f->options & kFieldOptionColourList))
        f->value = static_cast<int16_t>(FindListString(f, text));
    else
        f->value = static_cast<int16_t>(SendItemMessage(r.dialog, f->id, CBM_GETSELECTION, 0, 0));
}

// Stores the number written in the chosen entry, not the entry's position. An entry that is no
// number gives 0 and does not fail the field.
void ReadSelectedNumber(Reading& r, bool listBox) {
    FieldRecord* f = r.f;
    char text[kEntrySize];
    if (listBox) {
        if (Allowed(f) && f->value == kFieldNone) {
            SetUndefined(f);
            return;
        }
        const int selected = static_cast<int>(SendItemMessage(r.dialog, f->id, LBM_GETSELECTION, 0, 0));
        ItemText(r.dialog, f->id, LBM_GETTEXT, selected, text, sizeof text);
    } else {
        if (TextLength(r.dialog, f->id) == 0 && Allowed(f)) {
            SetUndefined(f);
            return;
        }
        ReadText(r.dialog, f->id, text, sizeof text);
    }
    if (!ParseShortNumber(text, &f->value)) f->value = 0;
}

void ReadNumberList(Reading& r) {
    FieldRecord* f = r.f;
    const bool length = f->type == kFieldMeasurementList || f->type == kFieldMeasurementCombo;
    char text[kEntrySize];
    if (f->type == kFieldScaledCombo || f->type == kFieldMeasurementCombo) {
        if (TextLength(r.dialog, f->id) == 0 && Allowed(f)) {
            SetUndefined(f);
            return;
        }
        ReadText(r.dialog, f->id, text, sizeof text);
    } else {
        if (Allowed(f) && f->value == kFieldNone) {
            SetUndefined(f);
            return;
        }
        const int selected = static_cast<int>(SendItemMessage(r.dialog, f->id, LBM_GETSELECTION, 0, 0));
        // Without a usable selection the old value stays and the field still counts as read.
        if (selected < 0 || ItemText(r.dialog, f->id, LBM_GETTEXT, selected, text, sizeof text) < 0) return;
    }
    const int ok =
        length ? ReadMeasurementText(r.dialog, text, f, r.report) : ReadScaledText(r.dialog, text, f, r.report);
    if (!ok) r.result = 0;
}

// One of the two lengths of a page size; 0 when the reading ended.
int ReadPageLength(Reading& r, int controlId, int16_t* length) {
    FieldRecord* f = r.f;
    char text[kEntrySize];
    ReadText(r.dialog, controlId, text, sizeof text);
    // An empty length is reported as kFieldNotSet and the reading goes on, so one side of the page
    // may be set without the other.
    if (!text[0] && Allowed(f)) {
        *length = kFieldNotSet;
        return 1;
    }
    int16_t value = 0;
    if (!ParseMeasurement(text, f->scale, f->options, &value)) {
        FailAt(r, controlId, kTextNotANumber);
        return 0;
    }
    // A nonzero answer means out of range. The upper limit is 22 times the scale, 2200 for a scale
    // of 100. The flags travel above the options: flags 0x0080 with options 0x0002 give
    // 0x00800002.
    if (CheckMeasurementRange(r.dialog, nullptr, controlId, kTextMeasurementRange, kTextCheckCaption, 0,
                              kPageSizeLimitInches * f->scale, value, f->scale, f->decimals,
                              f->options | static_cast<uint32_t>(f->flags) << 16, r.report)) {
        f->flags |= kFieldInvalid;
        r.result = 0;
        return 0;
    }
    *length = value;
    return 1;
}

void ReadPageSize(Reading& r, const FieldRecord* original) {
    FieldRecord* f = r.f;
    // ReadField cleared this flag in the copy. Nothing below sets it again for a page size, so the
    // record's earlier state is carried over.
    f->flags |= original->flags & kFieldUndefined;
    // The two entries sit at id + 1 and id + 3 for a plain page size, and at id + 4 and id + 6 for
    // an oriented one.
    const int base = f->type == kFieldPageSize ? f->id : f->id + 3;
    int16_t width = 0, height = 0;
    if (!ReadPageLength(r, base + 1, &width)) return;
    f->min = width;
    // The width is stored before the height is read, so a bad height leaves the new width in the
    // record.
    if (!ReadPageLength(r, base + 3, &height)) return;
    f->max = height;
}

void ReadMultiSelection(Reading& r) {
    FieldRecord* f = r.f;
    if (Allowed(f) && f->value == kFieldNone) {
        SetUndefined(f);
        return;
    }
    StoreMultiSelection(r.dialog, f->id, f);
}

void ReadColumnWidths(Reading& r) {
    auto** columns = static_cast<HeaderColumn**>(r.f->list);
    for (int i = 0; columns && i < r.f->count; i++) {
        // The mask is narrowed to 1 for the query and then put back, because it also tells which
        // parts of the column are in use. The copy shares these columns with the table's record,
        // so they change at once.
        const uint32_t mask = columns[i]->mask;
        columns[i]->mask = 1;
        SendItemMessage(r.dialog, r.f->id, LHM_GETCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(columns[i]));
        columns[i]->mask = mask;
    }
}

int ReadFileList(HWND dialog, FieldRecord* f, int report) {
    // A record without a text buffer has nothing to receive a name and counts as read.
    if (!f->text) return 1;
    ReadText(dialog, f->id, f->text, f->decimals);
    f->value = static_cast<int16_t>(ChosenFileType(dialog, f));
    return AcceptFileName(dialog, f, f->text, report ? kAcceptChecked : kAcceptNothing);
}

}  // namespace

// Accepts -32767 to 65535, so one parser serves signed and unsigned fields: 40000 is stored as
// -25536, the same 16 bits. On failure value becomes 0 and the previous number is lost.
int ParseShortNumber(const char* text, int16_t* value) {
    long number = 0;
    if (!text || !text[0] || ScanText(text, "%ld", &number) != 1 || number < kLowestShort || number > kHighestShort) {
        *value = 0;
        return 0;
    }
    *value = static_cast<int16_t>(number);
    return 1;
}

// The bounds test matters where long is wider than 32 bits; elsewhere it is always passed. A
// failure stores 0.
int ParseLongNumber(const char* text, int32_t* value) {
    long number = 0;
    if (!text || !text[0] || ScanText(text, "%ld", &number) != 1 || number < INT32_MIN || number > INT32_MAX) {
        *value = 0;
        return 0;
    }
    *value = static_cast<int32_t>(number);
    return 1;
}

int ReadScaledText(HWND dialog, const char* text, FieldRecord* record, int report) {
    if (ParseScaledNumber(text, record->scale, &record->value)) return 1;
    // A quiet field fails without message or focus change, but is still marked invalid and returns
    // 0.
    if (report && !(record->flags & kFieldQuiet)) {
        ShowFieldMessage(dialog, kTextNotANumber, kTextCheckCaption, kStopBox);
        FocusItem(dialog, record->id);
    }
    record->flags |= kFieldInvalid;
    return 0;
}

int ReadMeasurementText(HWND dialog, char* text, FieldRecord* record, int report) {
    // ParseMeasurement answers with the unit's option bit, or 0 for a bad entry. Only the unit
    // bits are replaced: options 0x0003 with unit 0x0004 become 0x0005.
    if (const int unit = ParseMeasurement(text, record->scale, record->options, &record->value)) {
        // The field goes on showing the unit the user typed.
        record->options = static_cast<uint16_t>((record->options & ~kFieldUnitMask) | unit);
        return 1;
    }
    if (report && !(record->flags & kFieldQuiet)) {
        ShowFieldMessage(dialog, kTextNotANumber, kTextCheckCaption, kStopBox);
        FocusItem(dialog, record->id);
    }
    record->flags |= kFieldInvalid;
    return 0;
}

// The comparison is exact and the first of equal entries wins. A record without a list gives -1.
int FindListString(const FieldRecord* record, const char* text) {
    if (record->options & kFieldOptionColourList) return ReadColorListField(record, text);
    for (int k = 0; record->list && k < record->count; k++)
        if (StrCmp(FieldListText(record, k), text) == 0) return k;
    return -1;
}

// The caller chooses the message, so the helper serves list boxes and combo boxes alike. An answer
// of -1 is stored as kFieldNone.
void StoreListSelection(HWND dialog, int controlId, FieldRecord* record, UINT message) {
    record->value = static_cast<int16_t>(SendItemMessage(dialog, controlId, message, 0, 0));
}

// value receives the full number of selected entries, even when the buffer holds fewer. With
// decimals 10 and three entries selected, 10 / 4 leaves room for two indices, yet value is 3.
void StoreMultiSelection(HWND dialog, int controlId, FieldRecord* record) {
    const int32_t selected = static_cast<int32_t>(SendItemMessage(dialog, controlId, LBM_GETSELCOUNT, 0, 0));
    record->value = static_cast<int16_t>(selected);
    if (!record->text || selected <= 0) return;
    // The record's buffer holds decimals bytes, at any alignment.
    const int32_t most = record->decimals / 4 < selected ? record->decimals / 4 : selected;
    if (most <= 0) return;
    auto* indices = static_cast<int32_t*>(MemAlloc(static_cast<uint32_t>(most) * 4));
    if (!indices) return;
    const int32_t got = static_cast<int32_t>(SendItemMessage(
        dialog, controlId, LBM_GETSELITEMS, static_cast<WPARAM>(most), reinterpret_cast<LPARAM>(indices)));
    // Bounded by both the control's answer and the room, so no answer can write past the record's
    // buffer.
    for (int32_t k = 0; k < got && k < most; k++)
        PutU32LE(reinterpret_cast<uint8_t*>(record->text) + 4 * k, static_cast<uint32_t>(indices[k]));
    MemFree(indices);
}

int ReadField(HWND dialog, FieldRecord* record, int report) {
    if (IsFileListField(record->type)) return ReadFileList(dialog, record, report);
    FieldRecord copy = *record;
    // Both flags describe this reading alone, so the marks of an earlier one are dropped first.
    copy.flags &= ~(kFieldUndefined | kFieldInvalid);
    Reading r = {dialog, &copy, report, 1};
    switch (copy.type) {
        case kFieldText:
            if (Allowed(&copy) && TextLength(dialog, copy.id) == 0)
                SetUndefined(&copy);
            else if (copy.text)
                ReadText(dialog, copy.id, copy.text, copy.decimals);
            break;
        case kFieldInteger:
        case kFieldSpinInteger:
            ReadWholeNumber(r, false);
            break;
        case kFieldCheckGroup:
        case kFieldRadioGroup:
        case kFieldTriStateGroup:
            // The state of the buttons is not fetched here; value must already be current when the
            // field is read.
            if (Allowed(&copy) && copy.value == kFieldNone) SetUndefined(&copy);
            break;
        case kFieldTextList:
            ReadTextList(r);
            break;
        case kFieldIntegerList:
            ReadSelectedNumber(r, true);
            break;
        case kFieldTextCombo:
            ReadTextCombo(r);
            break;
        case kFieldIntegerCombo:
            ReadSelectedNumber(r, false);
            break;
        case kFieldScaled:
        case kFieldSpinScaled:
            ReadNumberOrLength(r, false);
            break;
        case kFieldMeasurement:
        case kFieldSpinMeasurement:
            ReadNumberOrLength(r, true);
            break;
        case kFieldScaledCombo:
        case kFieldMeasurementCombo:
        case kFieldScaledList:
        case kFieldMeasurementList:
            ReadNumberList(r);
            break;
        case kFieldPageSize:
        case kFieldOrientedPageSize:
            ReadPageSize(r, record);
            break;
        case kFieldMultiSelect:
            ReadMultiSelection(r);
            break;
        case kFieldLong:
        case kFieldSpinLong:
            ReadWholeNumber(r, true);
            break;
        case kFieldListHeader:
            ReadColumnWidths(r);
            break;
        // Types without an entry to read, such as buttons and static texts, count as read.
        default:
            break;
    }
    *record = copy;
    // The copy has been written back after failures too, which is how the invalid flag reaches the
    // table.
    return r.result;
}

int ValidateFields(HWND dialog, int report) {
    FieldDialogContext* context = FindFieldContext(dialog);
    if (!context) return 0;
    LockFieldContext(context);
    // A dialog whose fields are not yet filled reads nothing and returns 0.
    int result = context->filled ? 1 : 0;
    for (int32_t i = 0; context->filled && i < context->count; i++) {
        FieldRecord* f = &context->table[i];
        // A quiet field may fail without spoiling the result.
        if (ReadField(dialog, f, report) || (f->flags & kFieldQuiet)) continue;
        result = 0;
        // With report the first failure ends the walk, so the focus stays on that control. Without
        // it the remaining records are read and flagged as well. Leaving by break keeps the unlock
        // below on the path.
        if (report) break;
    }
    UnlockFieldContext(context);
    return result;
}
