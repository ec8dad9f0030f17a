// The section table (with each section's page-object lists) and the page
// list of the main text in native files, and the links between text frames
// that a set of lists resolves.
#pragma once
#include <cstdint>

struct Document;
struct FileStream;
struct NativeFileState;
struct PageObjectList;

int ReadSectionTable(NativeFileState* file, Document* document, uint16_t count, FileStream* stream, const char* path);
// Chunk 11: the lists replace the document's page list.
int ReadPageListChunk(NativeFileState* file, Document* document, uint16_t count, FileStream* stream, const char* path);
PageObjectList* ReadPageObjectLists(NativeFileState* file, Document* document, int32_t count, FileStream* stream,
                                    const char* path);
int ResolveFrameLinks(PageObjectList* lists, int32_t count);

int32_t WriteSectionTable(NativeFileState* file, Document* document, FileStream* stream);
int32_t WritePageListChunk(NativeFileState* file, Document* document, FileStream* stream);

// After loading: the page list has one entry per page record of the main text.
int MatchPageListToPages(Document* document, int32_t listCount);
