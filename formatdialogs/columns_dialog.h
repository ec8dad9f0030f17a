// The Columns dialog and command: the number of columns, their spacing and
// height, two options and the part of the text the layout goes to.
#pragma once

#include "wince/api/types.h"

struct ColumnLayout;
struct Document;
struct DocumentView;
struct FieldRecord;

// Edits the layout request; the chosen entry of the apply-to list, or -1
// after Cancel or when the dialog's data cannot be loaded.
int RunColumnsDialog(HWND owner, Document* document, ColumnLayout* layout, int code);
LRESULT ColumnsDialogEvent(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam,
                           LPARAM lParam, LPARAM extra);
// Command 5919: reads the selection's layout, runs the dialog and applies it.
int ColumnsCommand(HWND owner, int unused, DocumentView* view);
