// Building the index: one generated paragraph per entry with places, sorted
// by entry text, with the page numbers of its places and, as the options
// ask, letter groups. A build replaces the index the document had.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;
struct Paragraph;
struct TextFlow;

// Command 6202.
int BuildIndex(DocumentView* view);
// Builds the index at the cursor (or in place of the old one unless atCursor)
// as one undo step, without asking; 1, or 0 with the text as it was.
int BuildIndexAt(DocumentView* view, int atCursor);
// Refreshes the places of every entry from the page on: marked places get
// their flows from the codes found in the texts, automatic entries a place on
// each page where their text stands as whole words. Generated index
// paragraphs are not read. 1/0.
int ScanIndexPlaces(Document* document, int32_t firstPage);
// The paragraphs of the index, with page numbers from the current layout;
// NULL with *failed 0 when no entry has a place, with *failed 1 when
// memory ran out.
Paragraph* BuildIndexParagraphs(Document* document, int* failed);
// Writes the page numbers of the places into the index paragraphs from
// `first` on, after the places were scanned again; `changed` tells whether a
// paragraph's text changed. 1/0.
int FillIndexPageNumbers(Document* document, Paragraph* first, int* changed);
// The letter an entry is grouped under: its first byte without an accent, in capitals.
int IndexLetterKey(const char* text);
