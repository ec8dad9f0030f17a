// The document's settings and small tables in native files: data source,
// options, grid, printer, code page, index entries, notes, bookmarks,
// summary, contents and outline settings, colours, version, hyperlinks and
// the last change. Readers take (document, aux, stream) after a seek to the
// chunk and give 1 or 0; writers give the aux to store, or their failure
// value (0, or -1 for chunks 9, 20, 22, 26 and 28).
#pragma once
#include <cstdint>

struct Document;
struct FileStream;

// The build this system writes into chunk 33, and its own mark there.
constexpr uint32_t kWriterBuild = 335;
constexpr uint32_t kWriterVersionMark = 0x10000;

int ReadDataSourceChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadOptionsChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadGridChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadPrinterNameChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadFieldSeparatorChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadCodePageChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadIndexEntriesChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadNotesChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadBookmarksChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadSummaryChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadContentsChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadOutlineChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadReservedChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadUserColoursChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadTextPairsChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadVersionChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadHyperlinksChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadDataSourceRecordChunk(Document* document, uint16_t aux, FileStream* stream);
int ReadLastChangeChunk(Document* document, uint16_t aux, FileStream* stream);

int32_t WriteDataSourceChunk(Document* document, FileStream* stream);
int32_t WriteOptionsChunk(Document* document, FileStream* stream);
int32_t WriteGridChunk(Document* document, FileStream* stream);
int32_t WritePrinterNameChunk(Document* document, FileStream* stream);
int32_t WriteFieldSeparatorChunk(Document* document, FileStream* stream);
int32_t WriteCodePageChunk(Document* document, FileStream* stream);
int32_t WriteIndexEntriesChunk(Document* document, FileStream* stream);
int32_t WriteNotesChunk(Document* document, FileStream* stream);
int32_t WriteBookmarksChunk(Document* document, FileStream* stream);
int32_t WriteSummaryChunk(Document* document, FileStream* stream);
int32_t WriteContentsChunk(Document* document, FileStream* stream);
int32_t WriteOutlineChunk(Document* document, FileStream* stream);
int32_t WriteReservedChunk(Document* document, FileStream* stream);
int32_t WriteUserColoursChunk(Document* document, FileStream* stream);
int32_t WriteTextPairsChunk(Document* document, FileStream* stream);
int32_t WriteVersionChunk(Document* document, FileStream* stream);
int32_t WriteHyperlinksChunk(Document* document, FileStream* stream);
int32_t WriteDataSourceRecordChunk(Document* document, FileStream* stream);
int32_t WriteLastChangeChunk(Document* document, FileStream* stream);
