// Interim service: the grid and guide-line sheet, until the objects are built.
// The object properties sheet of the views: the guide lines of one page and
// the document's grid and snapping settings, on two pages.
#pragma once
#include <cstdint>

struct DocumentView;

// Runs the sheet for the page (hitWord bit 15: the guides of the page's
// section); orientation 1 starts on the horizontal guides, 0 on the vertical
// ones. 1 when confirmed, 0 when cancelled or when it cannot be shown.
int RunObjectProperties(DocumentView* view, int32_t page, int32_t hitWord, int32_t orientation);
// Command 6218: the sheet for the page the pen pressed last.
int GridAndGuidesCommand(DocumentView* view, int orientation);
