// Interim service: text frames for headers, footers, notes and positioned text, until frames are built.
// Sections hold their header and footer frames.
#pragma once
#include <cstdint>

struct Document;
struct DocObject;
struct DocumentView;
struct TextFlow;
struct TextFrameObject;

// A text frame at rect (x, y, width, height) on the page (-1 none) with a
// new flow of its own, added to the document's objects; NULL when out of memory.
TextFrameObject* CreateFrameObject(Document* document, DocumentView* view, const int32_t rect[4],
                                   const int16_t distances[4], int32_t page, uint32_t flags, int, int);
// Hangs an object into the page-object list of a section (made when missing); 0 on failure.
int AddSectionPageObject(Document* document, int section, DocObject* object);
// The header (kObjectHeaderFrame) or footer (kObjectFooterFrame) frame of a
// section, NULL when it has none.
TextFrameObject* FindSectionHeaderFooter(Document* document, int section, uint32_t which);
