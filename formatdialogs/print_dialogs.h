// Interim service: the print options dialog and the current printer's output file, until format dialogs are built.
#pragma once

#include "wince/api/types.h"

struct DocumentView;
struct PrintSettingsRecord;

// The print options dialog (skipped for kPrintAtOnce), then the printer
// context of the current printer into the application record: its port's
// file, or the document's name with ".pdf" beside it. 1 OK, 0 cancelled or
// no printer (said so).
int RunPrintDialogs(HWND owner, DocumentView* view, PrintSettingsRecord* settings);
// Releases the printer context the dialogs made.
void ReleasePrintDialogContext();
