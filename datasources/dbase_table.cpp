/*
 * Opens a dBASE file through the xBase kit and keeps the values of its current record decoded in
 * one buffer per field. The moves to the top, to a numbered record or to the next one end in
 * Moved, which translates the kit's result and reloads the buffers after a success. Opening,
 * closing and moving leave their outcome in one variable shared by every open table, so it must be
 * read before the next such call. Reading field facts or memo texts leaves it alone.
 */
#include "datasources/dbase_table.h"

#include <cstring>

#include "base/files/file_stream.h"
#include "base/files/paths.h"
#include "base/memory/pool.h"
#include "base/text/strings.h"
#include "datasources/xbase_streams.h"

namespace {

constexpr uint16_t kPoolChunk = 4096;
// Room for what a load may put in a buffer whatever the field's length: a name of 11 characters
// with its terminator, or a double.
constexpr uint32_t kSmallestValueBuffer = 13;

int32_t dbaseResult = kDbaseSuccess;

int32_t MapKitResult(int result) {
    switch (result) {
        case kXbaseSuccess:
            return kDbaseSuccess;
        case kXbaseEndOfTable:
            return kDbaseEndOfTable;
        case kXbaseNoRecord:
            return kDbaseNoRecord;
        default:
            return kDbaseFailed;
    }
}

// The buffers are reloaded only after a success; after a failed move they keep the values of the
// last load.
int32_t Moved(DbaseTable* table, int result) {
    dbaseResult = MapKitResult(result);
    if (dbaseResult == kDbaseSuccess) ReadDbaseRecord(table);
    return dbaseResult;
}

bool ValidField(DbaseTable* table, int32_t field) { return table && field >= 0 && field < table->fieldCount; }

}  // namespace

// A table can be returned while the result is kDbaseNoIndex, so callers must judge success by the
// pointer.
DbaseTable* OpenDbaseTable(const char* path, int withIndex) {
    dbaseResult = kDbaseBegun;
    char sibling[kStreamNameSize];
    FileStream* dbf = OpenStream(path, "rb");
    if (!dbf) {
        dbaseResult = kDbaseCannotOpen;
        return nullptr;
    }
    // A missing .DBT file is no failure: the kit then gets no memo stream.
    ReplaceExtension(path, sibling, ".DBT");
    FileStream* dbt = OpenStream(sibling, "rb");
    XbaseIo dbfIo = XbaseStreamIo(dbf);
    XbaseIo dbtIo = XbaseStreamIo(dbt);
    XbaseTable* kitTable = nullptr;
    int opened = XbaseOpen(&kitTable, &dbfIo, dbt ? &dbtIo : nullptr);
    if (opened != kXbaseSuccess) {
        if (dbt) FileClose(dbt);
        FileClose(dbf);
        dbaseResult = kDbaseCannotOpen;
        return nullptr;
    }
    int32_t indexResult = kDbaseSuccess;
    int32_t index = 0;
    // The index is never used: records are read in their order. Its absence
    // is only reported.
    if (withIndex && XbaseHasProductionIndex(kitTable)) {
        // Opened only to learn whether it exists, and closed at once.
        ReplaceExtension(path, sibling, ".MDX");
        FileStream* mdx = OpenStream(sibling, "rb");
        if (mdx) {
            index = 1;
            FileClose(mdx);
        } else {
            indexResult = kDbaseNoIndex;
        }
    }
    int32_t count = XbaseFieldCount(kitTable);
    // The record, the pointer array and the value buffers share this pool, so a single FreePool
    // releases them all.
    MemoryPool* pool = CreatePool(1, 0, kPoolChunk, 0);
    auto* table = pool ? static_cast<DbaseTable*>(PoolAlloc(pool, sizeof(DbaseTable))) : nullptr;
    char** values = table ? static_cast<char**>(PoolAllocPointers(pool, static_cast<uint32_t>(count))) : nullptr;
    bool ok = values != nullptr;
    for (int32_t i = 0; ok && i < count; ++i) {
        // Leaves room for a terminator after the text: a field of 20 gets 22 bytes, while one of
        // length 1 would get 3 and is raised to 13.
        uint32_t size = XbaseField(kitTable, i)->length + 2u;
        values[i] = static_cast<char*>(PoolAlloc(pool, size < kSmallestValueBuffer ? kSmallestValueBuffer : size));
        ok = values[i] != nullptr;
    }
    // Any failed allocation ends here. The kit's table is closed before the streams it was opened
    // on.
    if (!ok) {
        if (pool) FreePool(pool);
        XbaseClose(kitTable);
        if (dbt) FileClose(dbt);
        FileClose(dbf);
        dbaseResult = kDbaseNoMemory;
        return nullptr;
    }
    table->productionIndex = index;
    table->table = kitTable;
    table->pool = pool;
    table->fieldCount = count;
    table->values = values;
    table->dbf = dbf;
    table->dbt = dbt;
    ReadDbaseRecord(table);
    dbaseResult = indexResult;
    return table;
}

// The kit's table goes before its streams, and the pool last because the DbaseTable itself lives
// in it; the pointer is dead afterwards. The result follows the closing of the main file.
int32_t CloseDbaseTable(DbaseTable* table) {
    dbaseResult = kDbaseBegun;
    if (!table) return dbaseResult = kDbaseFailed;
    XbaseClose(table->table);
    int closed = FileClose(table->dbf);
    if (table->dbt) FileClose(table->dbt);
    FreePool(table->pool);
    return dbaseResult = closed == 0 ? kDbaseSuccess : kDbaseFailed;
}

// Decodes the kit's current record into the buffers, which hold raw bytes whose meaning depends on
// the field's type letter. Callers must check the type before reading one as text or as a number.
void ReadDbaseRecord(DbaseTable* table) {
    XbaseTable* kit = table->table;
    bool current = XbaseRecordNumber(kit) >= 1;
    for (int32_t i = 0; i < table->fieldCount; ++i) {
        const XbaseFieldInfo* field = XbaseField(kit, i);
        char* buffer = table->values[i];
        // A record number below 1 means no current record; each buffer then gets its field's name,
        // whatever the type.
        if (!current) {
            GetDbaseFieldName(table, i, buffer);
            continue;
        }
        switch (field->type) {
            case 'C': {
                const char* bytes = XbaseFieldBytes(kit, i);
                int length = field->length;
                while (length > 0 && bytes[length - 1] == ' ') --length;
                // Only the trimmed part is copied: "AB" padded to 5 copies 2 bytes, and an
                // all-blank field becomes an empty text.
                memcpy(buffer, bytes, static_cast<size_t>(length));
                buffer[length] = 0;
                break;
            }
            case 'D': {
                int32_t day = XbaseFieldDay(kit, i);
                if (day < 0) day = 0;  // a damaged date shows as a blank one
                memcpy(buffer, &day, sizeof day);
                break;
            }
            case 'F':
            case 'N': {
                double value = XbaseFieldDouble(kit, i);
                // Copied as bytes because a char buffer promises no alignment for a double.
                memcpy(buffer, &value, sizeof value);
                break;
            }
            case 'L':
                buffer[0] = XbaseFieldLogical(kit, i);
                break;
            default:
                break;  // memo texts are fetched when asked for
        }
    }
}

int32_t GoDbaseTop(DbaseTable* table) { return Moved(table, XbaseTop(table->table)); }

int32_t GoDbaseRecord(DbaseTable* table, int32_t number) { return Moved(table, XbaseGo(table->table, number)); }

// The number is noted first so that a skip past the end can be taken back. From record 5 of 5, the
// kit is sent back to 5 and kDbaseEndOfTable returned, without reloading the buffers. If there was
// no current record, Moved just reports the end.
int32_t SkipDbaseRecord(DbaseTable* table) {
    int32_t before = XbaseRecordNumber(table->table);
    int result = XbaseSkip(table->table);
    if (result == kXbaseEndOfTable && before >= 1) {
        XbaseGo(table->table, before);
        dbaseResult = kDbaseEndOfTable;
        return dbaseResult;
    }
    return Moved(table, result);
}

int32_t GetDbaseRecordNumber(DbaseTable* table) { return XbaseRecordNumber(table->table); }

int32_t GetDbaseRecordCount(DbaseTable* table) { return XbaseRecordCount(table->table); }

int IsDbaseRecordDeleted(DbaseTable* table) { return XbaseDeleted(table->table); }

int GetDbaseFieldType(DbaseTable* table, int32_t field) {
    // The cast keeps a type byte above 127 from turning negative and passing for the -1 of a bad
    // field.
    return ValidField(table, field) ? static_cast<unsigned char>(XbaseField(table->table, field)->type) : -1;
}

int32_t GetDbaseFieldLength(DbaseTable* table, int32_t field) {
    return ValidField(table, field) ? XbaseField(table->table, field)->length : -1;
}

int32_t GetDbaseFieldDecimals(DbaseTable* table, int32_t field) {
    return ValidField(table, field) ? XbaseField(table->table, field)->decimals : -1;
}

// The length is cleared before the field is checked, so it is 0 for a refused field too.
const char* GetDbaseMemo(DbaseTable* table, int32_t field, uint32_t* length) {
    *length = 0;
    if (!ValidField(table, field)) return nullptr;
    return XbaseMemo(table->table, field, length);
}

// A field out of range gives an empty name. The stored name may fill all its characters without a
// terminator, hence the limit in the loop; conversion comes last, in place.
void GetDbaseFieldName(DbaseTable* table, int32_t field, char* name) {
    name[0] = 0;
    if (!ValidField(table, field)) return;
    const char* stored = XbaseField(table->table, field)->name;
    int length = 0;
    while (length < kDbaseNameLength && stored[length]) {
        name[length] = stored[length];
        ++length;
    }
    while (length > 0 && name[length - 1] == ' ') --length;
    name[length] = 0;
    OemToAnsiText(name, name);
}

// Compares with the converted names, so the name looked for must be in the ANSI code page, not the
// DOS one.
int32_t FindDbaseField(DbaseTable* table, const char* name) {
    char fieldName[kDbaseNameLength + 1];
    for (int32_t i = 0; i < table->fieldCount; ++i) {
        GetDbaseFieldName(table, i, fieldName);
        if (StrCmpNoCase(fieldName, name) == 0) return i;
    }
    return -1;
}

// One buffer serves all the names, so a callback must copy a name it wants to keep. Its return
// value is ignored and cannot stop the walk.
void EnumDbaseFieldNames(DbaseTable* table, DbaseNameCallback callback, void* context) {
    char name[kDbaseNameLength + 1];
    for (int32_t i = 0; i < table->fieldCount; ++i) {
        GetDbaseFieldName(table, i, name);
        callback(i, name, context);
    }
}

int32_t GetDbaseResult() { return dbaseResult; }
