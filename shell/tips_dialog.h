// The tips: a tabbed dialog of three pages, each showing one short tip and
// remembering which one it showed last, so that every start shows the next.
#pragma once
#include "wince/api/types.h"

// At start-up (onRequest 0) it is shown only while the user has not switched
// it off. The dialog's result; when it is not shown, 1 for the start-up call
// and 0 for a request.
int RunTipsDialog(HWND owner, int onRequest);
// The tip a page shows, as its text number (for tests); 0 before it was shown.
int32_t ShownTip(int page);
// Forgets which pages were shown in this run (for tests).
void ResetTipsRun();
