// The page tip shown beside the view while the vertical scroll bar's thumb is
// dragged: "Page n/m" for the page in the middle of the window.
#pragma once
#include <cstdint>

struct DocumentView;

// Shows the tip for the page at document y (sized on the first call of a drag).
void ShowScrollPageTip(DocumentView* view, int32_t y);
// Hides the tip when the thumb is released.
void HideScrollPageTip();
// Whether the tip is shown.
bool ScrollPageTipShown();
