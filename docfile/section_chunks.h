// The section table (with each section's page-object lists) and the page
// list of the main text in native files, and the links between text frames
// that a set of lists resolves.
#pragma once
#include <cstdint>

struct Document;
struct FileStream;
struct PageObjectList;

int ReadSectionTable(Document* document, uint16_t count, FileStream* stream, const char* path);
// Chunk 11: the lists replace the document's page list.
int ReadPageListChunk(Document* document, uint16_t count, FileStream* stream, const char* path);
PageObjectList* ReadPageObjectLists(Document* document, int32_t count, FileStream* stream, const char* path);
int ResolveFrameLinks(PageObjectList* lists, int32_t count);

int32_t WriteSectionTable(Document* document, FileStream* stream);
int32_t WritePageListChunk(Document* document, FileStream* stream);

// After loading: the page list has one entry per page record of the main text.
int MatchPageListToPages(Document* document, int32_t listCount);
