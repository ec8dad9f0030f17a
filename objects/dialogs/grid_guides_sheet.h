// The grid and guide-line sheet: the guide lines of one page (or of its
// section) on the first page, the document's grid steps and snapping on
// the second, applied with one undo step when confirmed.
#pragma once
#include <cstdint>

struct DocumentView;

// Runs the sheet for the page (hitWord bit 15: the guides of the page's
// section); orientation 1 starts Add and Remove on the horizontal guides, 0
// on the vertical ones. 1 when confirmed, 0 when cancelled or when it cannot
// be shown.
int RunGridAndGuidesSheet(DocumentView* view, int32_t page, int32_t hitWord, int32_t orientation);
