// The format pools of a document as chunks of records, one chunk per pool,
// written and read whole in index order with their free slots; and the
// reference marking with which a save frees the entries nothing refers to.
#pragma once
#include <cstdint>

struct Document;
struct FileStream;
struct NativeFileState;

// Readers: (document, record count, stream) -> 1 or 0. The new pool replaces
// the old one only when the whole chunk was read.
int ReadFontChunk(NativeFileState* file, Document* document, uint16_t count, FileStream* stream);
int ReadCharFormatChunk(NativeFileState* file, Document* document, uint16_t count, FileStream* stream);
int ReadParaFormatChunk(NativeFileState* file, Document* document, uint16_t count, FileStream* stream);
int ReadCharStyleChunk(NativeFileState* file, Document* document, uint16_t count, FileStream* stream);
int ReadParaStyleChunk(NativeFileState* file, Document* document, uint16_t count, FileStream* stream);
int ReadTabSetChunk(NativeFileState* file, Document* document, uint16_t count, FileStream* stream);
int ReadNumberingChunk(NativeFileState* file, Document* document, uint16_t count, FileStream* stream);
int ReadBorderSetChunk(NativeFileState* file, Document* document, uint16_t count, FileStream* stream);
int ReadColumnLayoutChunk(NativeFileState* file, Document* document, uint16_t count, FileStream* stream);
int ReadCellBordersChunk(NativeFileState* file, Document* document, uint16_t count, FileStream* stream);
int ReadParaBaseChunk(NativeFileState* file, Document* document, uint16_t count, FileStream* stream);

// Writers: (document, stream) -> records written; 0 on failure (the
// paragraph base formats give -1).
int32_t WriteFontChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteCharFormatChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteParaFormatChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteCharStyleChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteParaStyleChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteTabSetChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteNumberingChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteBorderSetChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteColumnLayoutChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteCellBordersChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteParaBaseChunk(NativeFileState* file, Document* document, FileStream* stream);

// Reference marking on save: every entry (but index 0, and all fonts) is
// marked free; writers keep what they refer to; after a failed save every
// mark is cleared again.
void MarkPoolsForSave(Document* document);
void UnmarkPoolsAfterFailure(Document* document);
void KeepCharFormat(Document* document, int index);
void KeepParaFormat(Document* document, int index);
void KeepCellBorders(Document* document, int index);
void KeepFont(Document* document, int index);

// After loading: every pool holds at least its entry 0, entry 0 is in use,
// and every index one record keeps into another pool names a record of it.
// Indexes out of range become 0; 0 when a pool is empty.
int CheckPoolReferences(Document* document);
