// The database structure dialog: the fields of a new dBASE table, and the
// command that makes one.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct DocumentView;

// Builds the field lines and, on OK, creates the table at path. The dialog's
// end code (1 OK), 0 for a NULL path or when the dialog cannot be made.
int RunStructureDialog(HWND owner, const char* path, int32_t fileType);
// Command 6211: the new table's file, then its fields.
int NewDatabaseTableCommand(Document* document, DocumentView* view);
