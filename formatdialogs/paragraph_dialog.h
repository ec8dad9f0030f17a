// Interim service: the paragraph dialog as if cancelled, until the format dialogs are built.
#pragma once

#include "wince/api/types.h"

struct Document;
struct DocumentView;
struct ParaFormat;
struct ParagraphDialogState;

// Edits a paragraph-format change request and its details at the page given:
// bits 1 apply, 2 relayout; 0 when cancelled, negative on failure.
int RunParagraphDialog(HWND owner, Document* document, DocumentView* view, ParaFormat* format, int page,
                       ParagraphDialogState* details);
