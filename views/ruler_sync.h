// Keeping the rulers in step with the view: the zero points after scrolling
// and zooming, and the paragraph values of the selection.
#pragma once

struct Document;
struct DocumentView;

// The horizontal ruler's zero point: the cursor's text column in the window.
void SyncHorizontalRulerOrigin(DocumentView* view);
// The vertical ruler's first page: the first page in sight, from the scroll origin.
void SyncVerticalRulerOrigin(DocumentView* view);
// The selection's indents and tab stops and the cursor's text column into the
// horizontal ruler (its properties 0 to 6 and 15).
void SyncRulerWithSelection(Document* document, DocumentView* view);
