// The document's settings and small tables in native files: data source,
// options, grid, printer, code page, index entries, notes, bookmarks,
// summary, contents and outline settings, colours, version, hyperlinks and
// the last change. Readers take (document, aux, stream) after a seek to the
// chunk and give 1 or 0; writers give the aux to store, or their failure
// value (0, or -1 for chunks 9, 20, 22, 26 and 28).
#pragma once
#include <cstdint>

// Declaring these by name is enough because the functions below take them only as pointers. A
// source file that reaches into their members needs the full headers.
struct Document;
struct FileStream;
struct NativeFileState;

// The build this system writes into chunk 33, and its own mark there.
constexpr uint32_t kWriterBuild = 335;
// At 65536 this is one more than 16 bits can hold, so it has to stay in a 32-bit value; cut down
// to the width of an aux it would become 0.
constexpr uint32_t kWriterVersionMark = 0x10000;

// Readers come in two shapes, with the file state in front and without it, so code that calls them
// through pointers needs two pointer types. The aux is the 16-bit value that the matching writer
// gave when the chunk was stored.
int ReadDataSourceChunk(NativeFileState* file, Document* document, uint16_t aux, FileStream* stream);
int ReadOptionsChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadGridChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadPrinterNameChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadFieldSeparatorChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadCodePageChunk(NativeFileState* file, Document* document, uint16_t aux, FileStream* stream);
int ReadIndexEntriesChunk(NativeFileState* file, Document* document, uint16_t aux, FileStream* stream);
int ReadNotesChunk(NativeFileState* file, Document* document, uint16_t aux, FileStream* stream);
int ReadBookmarksChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadSummaryChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadContentsChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadOutlineChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadReservedChunk(NativeFileState* file, Document* document, uint16_t aux, FileStream* stream);
int ReadUserColoursChunk(NativeFileState* file, Document* document, uint16_t aux, FileStream* stream);
int ReadTextPairsChunk(NativeFileState* file, Document* document, uint16_t aux, FileStream* stream);
int ReadVersionChunk(NativeFileState* file, Document* document, uint16_t aux, FileStream* stream);
int ReadHyperlinksChunk(NativeFileState* file, Document* document, uint16_t aux, FileStream* stream);
// Each reader has a writer of the same name further down. The two must agree on the bytes and on
// the meaning of the aux, so a change to one calls for the same change in the other.
int ReadDataSourceRecordChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadLastChangeChunk(Document* document, uint16_t aux, FileStream* stream);

// All writers share one signature, so one pointer type fits them all. The result is wider than the
// aux to leave room for -1: an aux of 0xFFFF comes back as 65535 and stays distinct from failure.
// Compare the result before narrowing it to 16 bits.
int32_t WriteDataSourceChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteOptionsChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteGridChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WritePrinterNameChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteFieldSeparatorChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteCodePageChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteIndexEntriesChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteNotesChunk(NativeFileState* file, Document* document, FileStream* stream);
// Where failure is 0, an aux of 0 cannot be given as success; where it is -1, 0 is an ordinary
// aux. The caller must therefore test each chunk against its own failure value.
int32_t WriteBookmarksChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteSummaryChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteContentsChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteOutlineChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteReservedChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteUserColoursChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteTextPairsChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteVersionChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteHyperlinksChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteDataSourceRecordChunk(NativeFileState* file, Document* document, FileStream* stream);
int32_t WriteLastChangeChunk(NativeFileState* file, Document* document, FileStream* stream);
