// Keeping the rulers in step with the view: the zero points after scrolling
// and zooming, and the paragraph values of the selection.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;

// The cursor's text column in document units: the left edge of its block's
// text (of its column, when the block has several) and its width. 1, or 0
// before the flow is laid out.
int RulerColumnBounds(DocumentView* view, int32_t* left, int32_t* width);
// The horizontal ruler's zero point: the cursor's text column in the window,
// sent to the ruler when it moved.
void UpdateRulerOrigin(DocumentView* view);
// The vertical ruler's first page: the first page in sight, from the scroll origin.
void SyncVerticalRulerOrigin(DocumentView* view);
// The selection's indents and tab stops and the cursor's text column into the
// horizontal ruler (its properties 0 to 6 and 15).
void SyncRulerWithSelection(Document* document, DocumentView* view);
