// Interim service: the paragraph dialog as if cancelled, until the format dialogs are built.
#include "formatdialogs/paragraph_dialog.h"

int RunParagraphDialog(HWND, Document*, DocumentView*, ParaFormat*, int, ParagraphDialogState*) { return 0; }
