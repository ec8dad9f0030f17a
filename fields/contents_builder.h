// The table of contents: one generated paragraph per heading of the main
// text up to the chosen outline level, with the heading's text, a tab and the
// page it stands on. A build replaces the contents the document had.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;
struct Paragraph;

// `DocumentFileSettings::contentsOptions`: an entry ends at its heading's first tab.
constexpr uint16_t kContentsStopAtTab = 0x0001;

// Command 6203.
int BuildTableOfContents(DocumentView* view);
// Builds the contents at the cursor (or in place of the old ones unless
// atCursor) as one undo step, without asking; 1, or 0 with the text as it was.
int BuildContentsAt(DocumentView* view, int atCursor);
// The contents paragraphs with placeholder page numbers of placeholderLength
// characters; NULL with *failed 0 when there is no heading, with *failed 1
// when memory ran out.
Paragraph* BuildContentsParagraphs(Document* document, int* placeholderLength, int* failed);
// Writes each heading's page number into its contents paragraph from
// `first` on; 1 when every heading found its paragraph.
int FillContentsPageNumbers(Document* document, Paragraph* first);
// Strips a heading's text in place: format codes go, numbering labels become
// their text, with stopAtTab a tab ends it. The new length.
int ContentsEntryText(char* text, int length, int stopAtTab);
// The paragraph format of the contents style of the level, made on first use; -1 on failure.
int ContentsStyleFormat(Document* document, int level);
