// Deep copies of paragraphs, within a document or into another one: the
// copy's formats, colours, objects and the records its field codes own are
// re-created in the target, so that its indexes and handles are the target's.
#pragma once
#include <cstdint>

struct Document;
struct Paragraph;

// Copy flags.
constexpr int kCopyKeepIndexEntries = 0x01;   // index-entry codes stay as they are
constexpr int kCopySkipTables = 0x02;         // range copies leave table paragraphs out
constexpr int kCopyDropColumnStarts = 0x04;   // no column regions: layout 0
constexpr int kCopyDropSectionStarts = 0x08;  // no section starts
constexpr int kCopyDropEmptyLast = 0x10;      // range copies leave out an empty last paragraph

// What the clipboard code sets around its copies.
struct ParagraphCopyState {
    int32_t skippedEmbedded;  // counting (nonzero): embedded objects are left out and counted
    int32_t addObjects;       // copied objects also join the target's object list
    int32_t formatsImported;  // set when a copy brought formats into a document
};
ParagraphCopyState* TheParagraphCopyState();

// An unlinked copy in the target; NULL (nothing kept) on failure.
Paragraph* CopyParagraph(Document* target, Document* source, Paragraph* paragraph, int flags);
// A linked chain of copies of first..last (NULL: to the chain's end); the
// last copy goes to lastCopy. NULL, with every copy freed, on failure.
Paragraph* CopyParagraphRange(Document* target, Document* source, Paragraph* first, Paragraph* last,
                              Paragraph** lastCopy, int flags);
// The copy's paragraph format and the values of its attribute codes become
// the target's; 1 or 0.
int ReinternParagraphFormats(Document* source, Document* target, Paragraph* paragraph);
