// Dragging a guide out of a ruler onto a page of the view (object mode).
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DocumentView;

constexpr int kGuideHorizontal = 0;  // from the horizontal ruler: a y on the page
constexpr int kGuideVertical = 1;    // from the vertical ruler: an x

void BeginGuideDrag(DocumentView* view);
// The pointer (ruler window pixels) moved: the guide follows it on the page under it.
void TrackGuideDrag(DocumentView* view, HWND ruler, int orientation, int32_t x, int32_t y);
// Released: over the page (beyond the ruler) the guide is added there.
void EndGuideDrag(DocumentView* view, HWND ruler, int orientation, int32_t x, int32_t y);
