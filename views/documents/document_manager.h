// The document manager: a dialog that lists the documents of a folder with
// their summaries, sorts them by column, narrows them by a search, deletes
// them and chooses one to open.
#pragma once
#include "wince/api/types.h"

// 1 when a document was chosen (its full path then in pathOut, 261 bytes,
// when given), else 0. The start pattern (a folder, or a folder with a file
// pattern) replaces the current folder's documents.
int RunDocumentManager(HWND owner, int useRememberedFolder, const char* startPattern, char* pathOut);
int OpenDocumentManager(HWND owner, int useRememberedFolder);
