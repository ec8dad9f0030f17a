/*
 * Drives a drawing tool as a mouse drag would: a band is started, tracked to its far corner, then
 * made into an object read back from the document's list.
 */
#include "tests/support/drawn_shapes.h"

#include "document/model/document.h"
#include "objects/interface/pen_tools/drawing_tools.h"

void PullBand(Document* document, DocumentView* view, int tool, int32_t x, int32_t y, int32_t dx, int32_t dy,
              uint32_t keys) {
    StartInsertDrag(document, view, 0, 0, x, y, 0);
    TrackInsertDrag(document, view, x + dx, y + dy, 0, keys, tool);
}

DocObject* PullShape(Document* document, DocumentView* view, int tool, int32_t x, int32_t y, int32_t dx, int32_t dy) {
    PullBand(document, view, tool, x, y, dx, dy);
    // Any result but 1 gives null, so an older object at the list's end is not taken for the new
    // shape.
    if (CreateShapeByTool(document, view, tool, 0, 0) != 1) return nullptr;
    return document->objectList[document->objectCount - 1];
}
