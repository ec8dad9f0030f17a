// The calculate command: a block of cells is summed and the sum offered for
// the clipboard; a formula selected in one paragraph is replaced by its result.
#pragma once
#include "wince/api/types.h"

struct Document;
struct DocumentView;

// 1 after a calculation (also when a text selection spans paragraphs and
// nothing was evaluated), 0 without a text selection or a block of cells.
int CalculateSelection(HWND window, Document* document, DocumentView* view);
// The result dialog; its Copy button puts the text on the clipboard. 1.
int ShowCalculationResult(HWND owner, const char* text);
