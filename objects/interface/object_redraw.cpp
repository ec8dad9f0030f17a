#include "objects/interface/object_redraw.h"

#include <cstring>

#include "base/memory/pool.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "editing/objects/frame_insertion.h"
#include "layout/painter/object_drawing.h"
#include "layout/painter/paint_flags.h"
#include "layout/painter/paint_geometry.h"
#include "layout/painter/selection_marks.h"
#include "layout/painter/view_painter.h"
#include "objects/model/object_placement.h"
#include "platform/drawing/drawing_context.h"
#include "views/window/view_context.h"
#include "wince/api/user.h"

namespace {

constexpr uint32_t kTextAroundOrInline = kObjectWrapMask | kObjectInline;

// The flow whose block holds the object's coordinates: the anchor's flow for
// an object in the text (its page is the block of its anchor's line), else
// the main text, whose blocks are the pages.
TextFlow* ObjectLayoutFlow(Document* document, const DocObject* object) {
    if ((object->flags & kObjectInline) && object->anchorFlow) return object->anchorFlow;
    return document->mainFlow;
}

// The view's context transformed for the object's block; NULL when the view
// has no context or the block lies off the device's coordinates.
DrawingContext* ObjectContext(DocumentView* view, const DocObject* object) {
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return nullptr;
    if (SetFrameTransform(ObjectLayoutFlow(view->document, object), view, object->page, context)) return context;
    ReleaseViewDC(view);
    return nullptr;
}

// The object's outer box grown by pixels device pixels on every side, in the context's logical units.
RECT OuterBox(const DrawingContext* context, const DocObject* object, int pixels) {
    RECT box;
    ObjectRectangle(object, &box, 1);
    const int32_t dx = pixels * PixelX(context), dy = pixels * PixelY(context);
    return RECT{box.left - dx, box.top - dy, box.right + dx, box.bottom + dy};
}

bool MarksShown(const DocumentView* view, const DocObject* object) {
    if (!(object->selected & 1)) return false;
    return view->tool == kToolObjects || view->tool == kToolLinkFrames || view->tool == kToolLinkTarget ||
           view->selectionKind == kSelectionObjects;
}

}  // namespace

DocObject* AllocPlacedObject(Document* document, DocumentView*, uint32_t size) {
    auto* object = static_cast<DocObject*>(DocumentAlloc(document, size));
    if (!object) return nullptr;
    std::memset(static_cast<void*>(object), 0, size);
    if (!LinkObjectToPage(document, object, nullptr, TheDraggedFrame()->page, 0)) {
        PoolFree(object);
        return nullptr;
    }
    return object;
}

void InvalidateObjectArea(DocumentView* view, DocObject* object) {
    if (!view->window || object->page < 0) return;
    DrawingContext* context = ObjectContext(view, object);
    if (!context) return;
    RECT area = OuterBox(context, object, 2);
    TransformRectangleOrdered(context, &area);
    area = RECT{area.left - 1, area.top - 1, area.right + 1, area.bottom + 1};
    ReleaseViewDC(view);
    InvalidateRect(view->window, &area, FALSE);
}

void EraseObject(DocumentView* view, DocObject* object) {
    if (!(object->flags & kTextAroundOrInline)) {
        InvalidateObjectArea(view, object);
        return;
    }
    Document* document = view->document;
    if (object->kind == kObjectLine || object->page < 0 || !IsObjectShown(document, object, 0)) return;
    DrawingContext* context = ObjectContext(view, object);
    if (!context) return;
    const RECT box = OuterBox(context, object, 3);
    FillDocumentBackground(context, &box, document);
    ReleaseViewDC(view);
}

void RedrawObject(DocumentView* view, DocObject* object) {
    if (object->page < 0) return;
    if (DrawingContext* context = ObjectContext(view, object)) {
        DrawObject(view->document, view, object, object->page, context, kDrawEraseFirst, -1, nullptr);
        if (MarksShown(view, object)) DrawObjectMarks(view, object, context, 1);
        ReleaseViewDC(view);
    }
    if (!(object->flags & kTextAroundOrInline)) InvalidateObjectArea(view, object);
}
