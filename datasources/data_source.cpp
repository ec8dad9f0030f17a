/*
 * Opens a table of records and sends each request to the dBASE driver or the delimited text
 * driver. OpenDataSourceAs tries dBASE first and text second, and the kind stored by the driver
 * that succeeds steers the later calls through IsDbase. Fields come in as an index or a name, and
 * ResolveField turns both into an index before a driver sees them. A source owns its driver and
 * its selection file until CloseDataSource.
 */
#include "datasources/data_source.h"

#include "base/files/file_stream.h"
#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "datasources/dbase_source.h"
#include "datasources/text_table.h"

namespace {

constexpr int32_t kDelimitedWidth = 80;

TextTable* TextOf(DataSource* source) { return static_cast<TextTable*>(source->driver); }

bool IsDbase(const DataSource* source) { return source->kind == kSourceDbase || source->kind == kSourceDosDbase; }

// The 0-based index of a field, or -1: out of range, or a name no field has.
int32_t ResolveField(DataSource* source, DataField field) {
    // One integer carries both forms, split at kFieldByName: with 5 fields, 4 is an index and 5
    // gives -1, while 0x10000 or more is read as the address of a name. A small number must
    // therefore not be passed off as a pointer, nor the reverse.
    if (field >= kFieldByName) {
        const char* name = reinterpret_cast<const char*>(field);
        if (IsDbase(source)) return FindDbaseSourceField(source, name);
        return FindTextField(TextOf(source), source->fieldCount, name);
    }
    return field >= 0 && field < source->fieldCount ? static_cast<int32_t>(field) : -1;
}

}  // namespace

DataSource* OpenDataSource(const char* path, int16_t kind) {
    // The path is copied into a fixed array, so with its terminator it may have at most 260
    // characters.
    if (!path || StrLen(path) >= kSourcePathSize) return nullptr;
    auto* source = static_cast<DataSource*>(MemAlloc(sizeof(DataSource)));
    if (!source) return nullptr;
    StrCopy(source->path, path);
    // The selection file: the path with ".SEL" for its extension, or added
    // when the name has none (a '.' in a folder name is no extension).
    ReplaceExtension(path, source->selectionPath, ".SEL");
    source->selectionFile = OpenStream(source->selectionPath, "rb");
    if (OpenDataSourceAs(source, kind)) return source;
    // No driver took the file, so only the selection file and the source itself remain to be
    // released.
    if (source->selectionFile) FileClose(source->selectionFile);
    MemFree(source);
    return nullptr;
}

// A dBASE file opens as dBASE whatever kind is asked; a kind of 64 or more
// also selects the DOS code page for it.
int16_t OpenDataSourceAs(DataSource* source, int16_t kind) {
    int16_t dbaseKind = kind < kSourceDosDelimited ? kSourceDbase : kSourceDosDbase;
    if (OpenDbaseSource(source, dbaseKind)) return dbaseKind;
    // The file is not dBASE, so a dBASE kind falls back to the delimited kind of the same
    // character set: 5 becomes 3 and 66 becomes 64. Other kinds pass unchanged.
    int16_t textKind = kind == kSourceDbase ? kSourceDelimited : kind == kSourceDosDbase ? kSourceDosDelimited : kind;
    if (OpenTextTable(source, textKind)) return textKind;
    return 0;
}

void CloseDataSource(DataSource* source) {
    if (!source) return;
    if (IsDbase(source))
        CloseDbaseSource(source);
    else
        CloseTextTable(source);
    if (source->selectionFile) FileClose(source->selectionFile);
    MemFree(source);
}

int32_t GetDataSourceRecordCount(DataSource* source) { return source->mode == kSelectMarked ? 0 : source->recordCount; }

void EnumRecordFields(DataSource* source, RecordFieldCallback callback, int32_t record, void* context) {
    if (record > source->recordCount) record = source->recordCount;
    if (IsDbase(source))
        EnumDbaseRecordFields(source, callback, record, context);
    else
        EnumTextRecordFields(source, callback, record, context);
}

int32_t GetFieldValue(DataSource* source, DataField field, NamedValue** out, int32_t size) {
    *out = nullptr;
    int32_t index = ResolveField(source, field);
    if (index < 0) return -1;
    if (IsDbase(source)) return GetDbaseFieldValue(source, index, out, size);
    const char* text = TextFieldText(TextOf(source), index);
    // The size for a text field is held between 1 and 8192. A field without text still yields a
    // value, an empty one.
    int32_t limit = size < 8192 ? size : 8192;
    if (limit < 1) limit = 1;
    *out = NewNamedValue(text ? text : "", limit, nullptr, 0, kValueDelimited);
    return *out ? StrLen(GetNamedValuePart(*out, kValuePartText)) : 0;
}

int32_t GetFieldText(DataSource* source, DataField field, char* buffer, int32_t size) {
    if (size < 1) return 0;
    buffer[0] = 0;
    NamedValue* value = nullptr;
    int32_t length = GetFieldValue(source, field, &value, size);
    // No value means either an unknown field, whose -1 is passed on, or an empty one, reported as
    // 0. The buffer already holds an empty string in both cases.
    if (!value) return length < 0 ? length : 0;
    const char* text = GetNamedValuePart(value, kValuePartText);
    int32_t copied = 0;
    while (text[copied] && copied < size - 1) {
        buffer[copied] = text[copied];
        ++copied;
    }
    buffer[copied] = 0;
    // GetFieldValue hands over ownership of the value, so it is freed once its text is copied.
    MemFree(value);
    return copied;
}

int32_t GetFieldTextLength(DataSource* source, DataField field) {
    int32_t index = ResolveField(source, field);
    if (index < 0) return -1;
    if (IsDbase(source)) return GetDbaseFieldTextLength(source, index);
    const char* text = TextFieldText(TextOf(source), index);
    // This length counts the terminator, unlike the one from GetFieldValue: "abc" gives 4 here and
    // 3 there.
    return text ? StrLen(text) + 1 : 0;
}

int32_t GetFieldWidth(DataSource* source, DataField field) {
    int32_t index = ResolveField(source, field);
    if (index < 0) return 0;
    return IsDbase(source) ? GetDbaseFieldWidth(source, index) : kDelimitedWidth;
}

int SetRecordSelection(DataSource* source, int16_t mode) {
    return IsDbase(source) ? StartDbaseWalk(source, mode) : StartTextWalk(source, mode);
}

int SetRecordRange(DataSource* source, int32_t first, int32_t last) {
    // Stores the range without moving to it. For a dBASE source, SetRecordSelection with
    // kSelectRange then goes to the first record.
    if (first < 1 || first > last || last > source->recordCount) return 0;
    source->rangeFirst = first;
    source->rangeLast = last;
    source->mode = kSelectRange;
    return 1;
}

int NextRecord(DataSource* source) { return IsDbase(source) ? NextDbaseRecord(source) : NextTextRecord(source); }

int IsDataSourceReady() { return 1; }
