/*
 * Serves a dBASE table as a data source: opening, walking the records, and turning fields into
 * values for display. StartDbaseWalk sets the mode and the first record, and NextDbaseRecord steps
 * on by that mode, with FindSelected looking up marked records in the selection file. The table's
 * current record and source->currentRecord must move together, since MakeValue reads whatever
 * record the table has loaded. Values are built by MakeValue according to the field's type and
 * belong to the caller, who frees them.
 */
#include "datasources/dbase_source.h"

#include <cstring>

#include "base/files/file_stream.h"
#include "base/memory/allocator.h"
#include "base/numbers/decimal_text.h"
#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "datasources/day_numbers.h"
#include "datasources/dbase_table.h"
#include "datasources/number_grouping.h"
#include "resources/resource_ids.h"

namespace {

constexpr int32_t kWidthDateOrLogical = 20;
constexpr int32_t kWidthNumber = 35;
constexpr int32_t kWidthMemo = 1000;
constexpr int32_t kNumberTextSize = 101;  // a number shown is cut at 100 characters
// A size so large that the text is not cut when only its length is wanted.
constexpr int32_t kMeasureSize = 0x7FFFFFF0;
constexpr int kLogicalTextCount = 4;
constexpr unsigned char kSoftLineBreak = 0x8D;
constexpr unsigned char kDosCurrency = 0xA4;
constexpr unsigned char kEuroSign = 0x80;

char** logicalTexts = nullptr;

DbaseTable* TableOf(DataSource* source) { return static_cast<DbaseTable*>(source->driver); }

// The texts of logical values, loaded once and kept for the run.
const char* LogicalText(char letter) {
    // The block is kept only if it has all the entries used below. After a failure logicalTexts
    // stays null, so the next call tries to load it again.
    if (!logicalTexts) {
        int32_t count = 0;
        auto** texts = static_cast<char**>(LoadResBlock(nullptr, kListLogicalTexts, &count));
        if (!texts) return nullptr;
        if (count < kLogicalTextCount) {
            MemFree(texts);
            return nullptr;
        }
        logicalTexts = texts;
    }
    switch (letter) {
        case 'T':
        case 't':
            return logicalTexts[0];
        case 'Y':
        case 'y':
        case 'J':
        case 'j':
            return logicalTexts[1];
        case 'F':
        case 'f':
            return logicalTexts[2];
        // A letter that is none of the above, such as a blank in an unfilled field, takes the
        // fourth text.
        default:
            return logicalTexts[3];
    }
}

// A selected record's byte is non-zero; records beyond the file's end count
// as selected; without a selection file nothing is selected.
bool IsSelected(DataSource* source, int32_t record) {
    if (!source->selectionFile) return false;
    // The selection file holds one byte per record, so record 1 is at offset 0.
    if (FileSeek(source->selectionFile, record - 1, 0) != 0) return true;
    int byte = FileGetChar(source->selectionFile);
    return byte != 0;
}

// The first selected record not marked deleted from record on, or 0.
int32_t FindSelected(DataSource* source, int32_t record) {
    DbaseTable* table = TableOf(source);
    for (;; ++record) {
        // The record is loaded before the tests because the deleted mark is read from the table's
        // current record. The search ends when a record cannot be reached, and on success the
        // table is left standing on the record returned.
        if (record < 1 || GoDbaseRecord(table, record) != kDbaseSuccess) return 0;
        if (IsSelected(source, record) && !IsDbaseRecordDeleted(table)) return record;
    }
}

// A field's text as shown: CRs and the soft line breaks of memos dropped,
// DOS text converted, cut to size - 1 characters.
NamedValue* MakeTextValue(const char* text, uint32_t length, int32_t size, bool dos) {
    // Characters are only dropped below, so the source length plus a terminator is enough room.
    auto* shown = static_cast<char*>(MemAlloc(length + 1));
    if (!shown) return nullptr;
    uint32_t out = 0;
    for (uint32_t i = 0; i < length && text[i]; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // 0x8D counts as a soft break only right before a line feed; elsewhere it is an ordinary
        // DOS character and is kept. "ab", 0x8D, line feed, "cd" thus becomes "ab", line feed,
        // "cd".
        if (c == '\r' || (c == kSoftLineBreak && i + 1 < length && text[i + 1] == '\n')) continue;
        shown[out++] = static_cast<char>(c);
    }
    shown[out] = 0;
    if (dos) {
        OemToAnsiText(shown, shown);
        for (char* p = shown; *p; ++p) {
            // This has to follow the conversion: in Windows text 0xA4 is the currency sign and
            // 0x80 the euro, while in DOS text the same bytes are other characters.
            if (static_cast<unsigned char>(*p) == kDosCurrency) *p = static_cast<char>(kEuroSign);
        }
    }
    NamedValue* value = NewNamedValue(shown, size, nullptr, 0, kValueText);
    MemFree(shown);
    return value;
}

NamedValue* MakeValue(DataSource* source, int32_t field, int32_t size, bool* empty) {
    DbaseTable* table = TableOf(source);
    // What the buffer holds depends on the field type: a 32-bit day number for D, a double for F
    // and N, and text for C. The numbers are copied out with memcpy, as a char buffer promises no
    // alignment.
    const char* buffer = table->values[field];
    *empty = false;
    switch (GetDbaseFieldType(table, field)) {
        case 'D': {
            int32_t day = 0;
            memcpy(&day, buffer, sizeof day);
            // An empty date is still a value: a single blank to show, with an empty dotted text as
            // its data.
            if (day <= 0) return NewNamedValue(" ", size, "", 0, kValueDate);
            char shortDate[kDayTextSize], dotted[kDayTextSize];
            FormatShortDateOfDay(shortDate, day);
            FormatDottedDateOfDay(dotted, day);
            // The value shows the regional date but carries the dotted one, whose form does not
            // change with the settings.
            return NewNamedValue(shortDate, size, dotted, static_cast<uint32_t>(StrLen(dotted)), kValueDate);
        }
        case 'F':
        case 'N': {
            double number = 0;
            memcpy(&number, buffer, sizeof number);
            char text[kNumberTextSize + 1];
            int32_t decimals = GetDbaseFieldDecimals(table, field);
            int32_t length = FormatDecimal(number, text, sizeof text, decimals);
            // A field without decimals shows no decimal separator: "42", not "42,".
            if (length > 0 && decimals == 0 && text[length - 1] == '.') text[length - 1] = 0;
            // Grouping adds characters, so it is bounded by the smaller of the caller's size and
            // the shown limit. The value also carries the number itself, unrounded.
            GroupNumberText(text, size < kNumberTextSize ? size : kNumberTextSize);
            return NewNamedValue(text, size, &number, sizeof number, kValueNumber);
        }
        case 'L': {
            const char* text = LogicalText(buffer[0]);
            if (!text) {
                *empty = true;
                return nullptr;
            }
            return NewNamedValue(text, size, nullptr, 0, kValueLogical);
        }
        case 'M': {
            uint32_t length = 0;
            const char* memo = GetDbaseMemo(table, field, &length);
            if (!memo) {
                *empty = true;
                return nullptr;
            }
            // Asks for no more than the memo needs: with 30 characters and a size of 1000, size
            // becomes 31.
            if (static_cast<uint32_t>(size) > length + 1) size = static_cast<int32_t>(length + 1);
            return MakeTextValue(memo, length, size, source->kind == kSourceDosDbase);
        }
        case 'C':
            return MakeTextValue(buffer, static_cast<uint32_t>(StrLen(buffer)), size, source->kind == kSourceDosDbase);
        default: {
            // Other types are not loaded by the driver: their bytes as stored.
            const char* bytes = XbaseFieldBytes(table->table, field);
            uint32_t length = bytes ? static_cast<uint32_t>(GetDbaseFieldLength(table, field)) : 0;
            while (length > 0 && bytes[length - 1] == ' ') --length;
            return MakeTextValue(bytes ? bytes : "", length, size, source->kind == kSourceDosDbase);
        }
    }
}

}  // namespace

int OpenDbaseSource(DataSource* source, int16_t kind) {
    // The table is opened before the source is changed, so after a failure the text driver can try
    // the same source.
    DbaseTable* table = OpenDbaseTable(source->path, 1);
    if (!table) return 0;
    source->driver = table;
    source->kind = kind;
    source->fieldCount = static_cast<int16_t>(table->fieldCount);
    source->recordCount = GetDbaseRecordCount(table);
    source->currentRecord = GetDbaseRecordNumber(table);
    return 1;
}

void CloseDbaseSource(DataSource* source) {
    // Clearing the driver below makes a second close harmless.
    if (!source->driver) return;
    CloseDbaseTable(TableOf(source));
    source->driver = nullptr;
}

int StartDbaseWalk(DataSource* source, int16_t mode) {
    DbaseTable* table = TableOf(source);
    // The mode is stored first and stays set even when 0 is returned.
    source->mode = mode;
    // Other modes, such as kSelectNone, do not move the table: the walk goes on from the current
    // record.
    if (mode != kSelectAll && mode != kSelectMarked && mode != kSelectRange) return 1;
    if (GoDbaseTop(table) != kDbaseSuccess) return 0;
    if (mode == kSelectAll) {
        source->currentRecord = 1;
        return 1;
    }
    if (mode == kSelectMarked) {
        int32_t found = FindSelected(source, 1);
        if (!found) return 0;
        source->currentRecord = found;
        return 1;
    }
    // Relies on rangeFirst having been stored by SetRecordRange.
    if (GoDbaseRecord(table, source->rangeFirst) != kDbaseSuccess) return 0;
    source->currentRecord = source->rangeFirst;
    return 1;
}

int NextDbaseRecord(DataSource* source) {
    // Checked before stepping, so the last record of the range is still delivered: in a range of 3
    // to 5 the call made on record 5 returns 0.
    if (source->mode == kSelectRange && source->currentRecord == source->rangeLast) return 0;
    if (source->mode == kSelectMarked) {
        int32_t found = FindSelected(source, source->currentRecord + 1);
        if (!found) return 0;
        source->currentRecord = found;
        return 1;
    }
    // The remaining modes take one step in the table and count it in currentRecord, which keeps
    // the two in line.
    if (SkipDbaseRecord(TableOf(source)) != kDbaseSuccess) return 0;
    ++source->currentRecord;
    return 1;
}

int32_t FindDbaseSourceField(DataSource* source, const char* name) { return FindDbaseField(TableOf(source), name); }

int32_t GetDbaseFieldValue(DataSource* source, int32_t field, NamedValue** out, int32_t size) {
    *out = nullptr;
    if (field < 0 || field >= source->fieldCount) return -1;
    // A size below 1 becomes 1, room for the terminator alone.
    if (size < 1) size = 1;
    bool empty = false;
    *out = MakeValue(source, field, size, &empty);
    return *out ? StrLen(GetNamedValuePart(*out, kValuePartText)) : 0;
}

int32_t GetDbaseFieldTextLength(DataSource* source, int32_t field) {
    if (field < 0 || field >= source->fieldCount) return -1;
    bool empty = false;
    NamedValue* value = MakeValue(source, field, kMeasureSize, &empty);
    // Without a value a memo reports -1, while another type reports 1, the length of an empty text
    // with its terminator.
    if (!value) return GetDbaseFieldType(TableOf(source), field) == 'M' ? -1 : 1;
    int32_t length = StrLen(GetNamedValuePart(value, kValuePartText)) + 1;
    MemFree(value);
    return length;
}

// The widths are sizes with room for the terminator, as EnumDbaseRecordFields passes them on as
// the size of a value: a character field of length 10 gives 11. An unknown field gives 0.
int32_t GetDbaseFieldWidth(DataSource* source, int32_t field) {
    DbaseTable* table = TableOf(source);
    switch (GetDbaseFieldType(table, field)) {
        case -1:
            return 0;
        case 'D':
        case 'L':
            return kWidthDateOrLogical;
        case 'F':
        case 'N':
            return kWidthNumber;
        case 'M':
            return kWidthMemo;
        default:
            return GetDbaseFieldLength(table, field) + 1;
    }
}

void EnumDbaseRecordFields(DataSource* source, RecordFieldCallback callback, int32_t record, void* context) {
    DbaseTable* table = TableOf(source);
    // Names are reported without loading a record, so the walk is not disturbed. One buffer serves
    // all the names, so a callback that wants to keep a name must copy it.
    if (record <= 0) {
        char name[kDbaseNameLength + 1];
        for (int32_t i = 0; i < source->fieldCount; ++i) {
            GetDbaseFieldName(table, i, name);
            callback(i, name, nullptr, context);
        }
        return;
    }
    if (GoDbaseRecord(table, record) != kDbaseSuccess) return;
    // The walk is left: a later NextRecord steps on from this record.
    source->currentRecord = record;
    source->mode = kSelectNone;
    for (int32_t i = 0; i < source->fieldCount; ++i) {
        int32_t width = GetDbaseFieldWidth(source, i);
        // A width of 0 marks a field that cannot be shown; the callback is not called for it.
        if (width == 0) continue;
        NamedValue* value = nullptr;
        GetDbaseFieldValue(source, i, &value, width);
        // The text lies inside the value, which is freed right after the call, so the callback
        // must copy what it keeps. Its result is ignored here, and the remaining fields still
        // follow.
        callback(i, value ? GetNamedValuePart(value, kValuePartText) : "", value, context);
        MemFree(value);
    }
}
