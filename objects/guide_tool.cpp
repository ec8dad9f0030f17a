#include "objects/guide_tool.h"

#include "document/model/document.h"
#include "layout/painter/paint_resources.h"
#include "layout/painter/view_painter.h"
#include "views/document_view.h"
#include "wince/api/types.h"

GuideDrag TheGuideDrag = {-1, 0, 0};

void DrawGuideToolOverlay(DocumentView* view, int page, DrawingContext* context) {
    if (TheGuideDrag.page < 0 || TheGuideDrag.page != page || !view->document) return;
    RECT rect;
    PageBlockRect(view->document->mainFlow, page, &rect);
    // Red, so that the guide in hand stands out from the teal guides laid down.
    DrawGuideLine(context, TheGuideDrag.position, !TheGuideDrag.vertical, rect, ThePaintResources()->red);
}
