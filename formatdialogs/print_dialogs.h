// The print dialog: the printer and the file the PDF printer writes, the
// pages, copies and printer options and, for merge printing, the records;
// then the printer context of the chosen printer for the job.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DocumentView;
struct PrintSettingsRecord;

// The print dialog (skipped for kPrintAtOnce), then the printer context of
// the chosen printer into the application record: the file named in the
// dialog, else its port's file, else the document's name with ".pdf" beside
// it. 1 print, 0 cancelled or no printer (said so).
int RunPrintDialogs(HWND owner, DocumentView* view, PrintSettingsRecord* settings);
// Releases the printer context the dialogs made.
void ReleasePrintDialogContext();
// The record range of merge printing within 1..count, the first not above the last.
bool IsMergeRangeValid(int32_t first, int32_t last, int32_t count);
