// Pulling the positions of dragged, drawn and resized objects to the page's
// text margins, to guide lines and to the grid, and keeping the dragged
// rectangle on its page. Positions are page coordinates (1/1200 inch).
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;

// What a snapping step answers when it does not catch the value.
constexpr int32_t kNotSnapped = 0x7FFF;

// The far edge (right, or bottom when vertical) of the rectangle (left, top,
// right, bottom) when the value lies within the tolerance of it, else the
// near edge when within the tolerance, else kNotSnapped.
int32_t SnapToRectEdges(int32_t value, int32_t tolerance, const int32_t rectangle[4], int vertical);
// The nearest guide of the page's own list (not in the header view), else of
// its section's, within the document's snap distance; else kNotSnapped.
int32_t SnapToGuidesX(DocumentView* view, int32_t x, Document* document, int page);
int32_t SnapToGuidesY(DocumentView* view, int32_t y, Document* document, int page);
// The position (left or top) of a rectangle of the size snapped: its near or
// far side to the text margins when that is on, else to a guide when guides
// are on, else to the grid when the grid is on; unchanged when nothing catches it.
int32_t SnapX(DocumentView* view, Document* document, int page, int32_t x, int32_t width);
int32_t SnapY(DocumentView* view, Document* document, int page, int32_t y, int32_t height);

// GetPageArea parts
constexpr int kWholePage = 0;
constexpr int kPageTopArea = 3;     // down to the top margin
constexpr int kPageBottomArea = 4;  // from the bottom margin
// The page's rectangle (left, top, right, bottom) in its own coordinates, or
// a part of it; 0 when the page does not exist.
int GetPageArea(DocumentView* view, int32_t rectangle[4], int page, int which);
// The drag's constraint becomes its page (above the top margin for a header
// frame, -1, below the bottom margin for a footer frame, +1), and the offset
// limits keep the tracking rectangle inside it.
void SetDragLimits(DocumentView* view, int headerOrFooter);
// The offsets held within the drag's limits.
void ClampDragOffset(int32_t* x, int32_t* y);
