// What the readers and writers of the object record kinds share: the file's
// version, the common header and the inner margins every kind record starts
// with.
#pragma once
#include <cstdint>

#include "docfile/file_io.h"
#include "docfile/record_bytes.h"
#include "document/objects/doc_object.h"

struct Document;
struct FileStream;
struct TextFlow;
struct Table;

struct ObjectHeader {
    uint16_t kind;
    uint16_t flags;
    int16_t x, y, width, height, page;
    uint16_t word14;
    uint16_t state;
    int16_t number;
    char name[kObjectNameSize];
};

// The directory's version as major * 100 + minor (3.8 is 308).
inline int ObjectFileVersion(NativeFileState* file) { return file->major * 100 + file->minor; }
inline bool IsVersion1(NativeFileState* file) { return file->major == 1; }
inline bool IsVersion2(NativeFileState* file) { return file->major == 2; }

inline void PutMargins(RecordWriter& out, const int16_t* margins) {
    for (int i = 0; i < 4; ++i) out.U16(static_cast<uint16_t>(margins[i]));
}
inline void GetMargins(RecordReader& in, int16_t* margins) {
    for (int i = 0; i < 4; ++i) margins[i] = in.I16();
}

// An object record of the size given from the document's object memory; a
// failure counts as a message shown (the allocator showed its own).
DocObject* AllocObjectRecord(NativeFileState* file, Document* document, uint32_t size);

// A text flow of the given kind and owner read at the stream's position (the
// flow block of frames and table cells); NULL when it cannot be read.
TextFlow* ReadOwnedFlow(NativeFileState* file, Document* document, FileStream* stream, const char* path, uint16_t kind,
                        void* owner, uint32_t setting);
// The record size of the file's header form.
constexpr int kObjectHeaderSize = 54;
constexpr int kObjectHeaderShortSize = 16;
inline int WrittenHeaderSize(NativeFileState* file) {
    return file->compatibilityMode ? kObjectHeaderShortSize : kObjectHeaderSize;
}

// The kinds kept in files of their own: tables (table_records.cpp),
// pictures and OLE objects (picture_records.cpp).
// Files of major version 1: the borders of a cell that holds a table become
// the cell's margins, and the table inside gives up the room they take.
void FitOldNestedTables(Document* document, Table* table);
DocObject* ReadTableObject(NativeFileState* file, Document* document, FileStream* stream, const ObjectHeader& header,
                           const char* path);
int WriteTableObject(NativeFileState* file, Document* document, DocObject* object, FileStream* stream,
                     const ObjectHeader& header);
DocObject* ReadPictureObject(NativeFileState* file, Document* document, FileStream* stream, ObjectHeader* header,
                             const char* path);
int WritePictureObject(NativeFileState* file, Document* document, DocObject* object, FileStream* stream,
                       const ObjectHeader& header);
DocObject* ReadOleObject(NativeFileState* file, Document* document, FileStream* stream, ObjectHeader* header);
int WriteOleObject(NativeFileState* file, Document* document, DocObject* object, FileStream* stream,
                   const ObjectHeader& header);
// The flag byte and the header of a full record.
void PutRecordStart(NativeFileState* file, RecordWriter& out, const ObjectHeader& header);
