#include "datasources/text_table.h"

#include "base/files/file_stream.h"
#include "base/memory/allocator.h"
#include "base/numbers/regional_settings.h"
#include "base/text/strings.h"

namespace {

constexpr int32_t kDelimitedValueSize = 8192;

TextTable* TableOf(DataSource* source) { return static_cast<TextTable*>(source->driver); }

int SeparatorOf(int16_t kind) {
    // Tabbed kinds use a tab; the others take the first character of the regional list separator,
    // or a comma when there is none.
    if (kind == kSourceTabbed || kind == kSourceDosTabbed) return '\t';
    int separator = static_cast<unsigned char>(TheRegionalSettings()->listSeparator[0]);
    return separator ? separator : ',';
}

// Cuts the line up as it counts, so the line cannot be split again afterwards.
int32_t CountLineFields(char* line, int separator) {
    int32_t count = 0;
    char* cursor = line;
    while (SplitTextField(&cursor, separator)) ++count;
    return count;
}

// Cuts line into fieldCount fields, converting each from the DOS code page
// when the table holds DOS text.
void CutFields(const TextTable* table, char* line, char** fields, int32_t fieldCount) {
    char* cursor = line;
    for (int32_t i = 0; i < fieldCount; ++i) {
        // Fields missing at the end of a short line become NULL, and surplus fields are left out:
        // for three fields, "a;b" gives "a", "b" and NULL.
        fields[i] = SplitTextField(&cursor, table->separator);
        if (fields[i] && table->dos) OemToAnsiText(fields[i], fields[i]);
    }
}

// Reads the next line as the current record; 0 at the end of the file.
int ReadTextRecord(TextTable* table, int32_t fieldCount) {
    // Cleared before reading, because the read overwrites or moves the buffer the old values point
    // into.
    table->lineLoaded = 0;
    if (ReadTextLine(&table->reader, &table->line, &table->lineCapacity) <= 0) return 0;
    CutFields(table, table->line, table->values, fieldCount);
    table->lineLoaded = 1;
    return 1;
}

// Frees only the arrays and the two line buffers, since the names and values point into those
// buffers. The stream is not closed here; callers close it first.
void FreeTable(TextTable* table) {
    if (!table) return;
    MemFree(table->values);
    MemFree(table->names);
    MemFree(table->line);
    MemFree(table->firstLine);
    MemFree(table);
}

}  // namespace

int OpenTextTable(DataSource* source, int16_t kind) {
    int separator = SeparatorOf(kind);
    // Only read: a data source is never written back.
    FileStream* stream = OpenStream(source->path, "rb");
    if (!stream) return 0;
    auto* table = static_cast<TextTable*>(MemAlloc(sizeof(TextTable)));
    if (!table) {
        FileClose(stream);
        return 0;
    }
    table->reader.stream = stream;
    table->separator = separator;
    // Relies on the DOS kinds being numbered from kSourceDosDelimited upwards.
    table->dos = kind >= kSourceDosDelimited ? 1 : 0;
    int32_t fieldCount = 0;
    int32_t lineCount = 0;
    bool ok = RewindTextReader(&table->reader) && HasFieldSeparator(&table->reader, separator) &&
              RewindTextReader(&table->reader) &&
              ReadTextLine(&table->reader, &table->firstLine, &table->lineCapacity) > 0;
    if (ok) {
        fieldCount = CountLineFields(table->firstLine, separator);
        // The 1 stands for the first line, already read. It is counted as a record too, so record
        // n is line n of the file.
        lineCount = 1 + CountTextLines(&table->reader);
        // The field count is stored in 16 bits below.
        ok = fieldCount > 0 && fieldCount <= 0x7FFF;
    }
    if (ok) {
        table->values = static_cast<char**>(MemAlloc(sizeof(char*) * fieldCount));
        table->names = static_cast<char**>(MemAlloc(sizeof(char*) * fieldCount));
        ok = table->values && table->names && RewindTextReader(&table->reader);
    }
    // The names are line 1 cut again: the count above cut a copy that is gone.
    if (ok) {
        MemFree(table->firstLine);
        table->firstLine = nullptr;
        // While the file is being opened, this capacity describes firstLine. It must go back to 0
        // with the pointer, or ReadTextLine would write to a buffer that is no longer there.
        table->lineCapacity = 0;
        ok = ReadTextLine(&table->reader, &table->firstLine, &table->lineCapacity) > 0;
    }
    if (!ok) {
        FileClose(stream);
        FreeTable(table);
        return 0;
    }
    CutFields(table, table->firstLine, table->names, fieldCount);
    // From here on the capacity belongs to the record line, which is not allocated yet; 0 makes
    // the first read allocate it.
    table->lineCapacity = 0;
    RewindTextReader(&table->reader);
    // The source is changed only from this point, so a failed open leaves it as it was.
    source->driver = table;
    source->kind = kind;
    source->fieldCount = static_cast<int16_t>(fieldCount);
    source->recordCount = lineCount;
    source->currentRecord = 1;
    return 1;
}

void CloseTextTable(DataSource* source) {
    TextTable* table = TableOf(source);
    if (!table) return;
    FileClose(table->reader.stream);
    FreeTable(table);
    source->driver = nullptr;
}

int GoTextRecord(TextTable* table, int32_t fieldCount, int32_t n) {
    if (n < 1 || !RewindTextReader(&table->reader)) return 0;
    // Record 5 means passing over 4 lines and reading the next, so the cost grows with n.
    if (SkipTextLines(&table->reader, n - 1) == n - 1 && ReadTextRecord(table, fieldCount)) return 1;
    RewindTextReader(&table->reader);
    return 0;
}

int StartTextWalk(DataSource* source, int16_t mode) {
    TextTable* table = TableOf(source);
    source->mode = mode;
    // Without a selection the file is only rewound and no record is loaded.
    if (mode <= kSelectNone) return RewindTextReader(&table->reader);
    // Marked records are walked like all records; no marks are tested here.
    if (mode == kSelectAll || mode == kSelectMarked) {
        source->currentRecord = 1;
        return GoTextRecord(table, source->fieldCount, 1);
    }
    if (mode == kSelectRange) {
        source->currentRecord = source->rangeFirst;
        return GoTextRecord(table, source->fieldCount, source->rangeFirst);
    }
    return 1;
}

int NextTextRecord(DataSource* source) {
    // A range ends at its last record, the other modes at the end of the file.
    if (source->mode == kSelectRange ? source->currentRecord == source->rangeLast
                                     : source->currentRecord >= source->recordCount)
        return 0;
    TextTable* table = TableOf(source);
    // A walk always leaves the reader behind its current line, unless fields
    // of another record were asked for in between.
    if (!table->lineLoaded && !GoTextRecord(table, source->fieldCount, source->currentRecord)) return 0;
    if (!ReadTextRecord(table, source->fieldCount)) return 0;
    // Raised only after a successful read, so it keeps naming the last record reached.
    ++source->currentRecord;
    return 1;
}

// When names repeat, the first field with the name is found.
int32_t FindTextField(const TextTable* table, int32_t fieldCount, const char* name) {
    for (int32_t i = 0; i < fieldCount; ++i) {
        if (table->names[i] && StrCmp(table->names[i], name) == 0) return i;
    }
    return -1;
}

// The field index is not checked and must lie within the field count. NULL means that no record is
// loaded or that its line was too short.
const char* TextFieldText(const TextTable* table, int32_t field) {
    return table->lineLoaded ? table->values[field] : nullptr;
}

void EnumTextRecordFields(DataSource* source, RecordFieldCallback callback, int32_t record, void* context) {
    TextTable* table = TableOf(source);
    // Without a record the callback gets the field indexes alone, with no text and no value.
    if (record <= 0) {
        for (int32_t i = 0; i < source->fieldCount; ++i) {
            if (!callback(i, nullptr, nullptr, context)) return;
        }
        return;
    }
    // Remembered now because going to the asked record replaces the current line.
    bool hadLine = table->lineLoaded != 0;
    if (GoTextRecord(table, source->fieldCount, record)) {
        for (int32_t i = 0; i < source->fieldCount; ++i) {
            const char* text = table->values[i] ? table->values[i] : "";
            NamedValue* value = NewNamedValue(text, kDelimitedValueSize, nullptr, 0, kValueDelimited);
            // Text and value are valid only during the callback, as the block is freed right after
            // it. If the block could not be made, the callback still runs, with an empty text and
            // a NULL value.
            int goOn = callback(i, value ? GetNamedValuePart(value, kValuePartText) : "", value, context);
            MemFree(value);
            if (!goOn) break;
        }
    }
    // A walk in progress goes on from its own record.
    if (hadLine)
        GoTextRecord(table, source->fieldCount, source->currentRecord);
    else
        table->lineLoaded = 0;
}
