// Interim service: copying what field codes name between documents, until the fields are built.
// What a copied paragraph's codes and formats refer to in the fields' tables
// (hyperlinks, bookmarks, index entries, notes), carried into another
// document's tables.
#pragma once
#include <cstdint>

struct Document;

// The hyperlink's index in the target; -1 on failure.
int CopyHyperlinkBetweenDocuments(Document* source, Document* target, int index);
// The entry's number in the target and its sub-entry; -1 on failure.
int CopyIndexEntryBetweenDocuments(Document* source, Document* target, int flag, int entry, int* subEntry);
// A footnote reference's note frame copied into the target (and into its
// object list with addToList), the copy's handle written into the code's
// data, its registration and number cleared: the next layout numbers it. A
// note's own mark needs nothing. 1, or 0 when there is no frame to copy or
// the copy fails.
int CopyNoteOfField(Document* target, Document* source, char* data, int addToList);
