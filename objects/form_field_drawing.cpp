// Interim service: form fields drawn as boxes and the selectable chain, until the objects are built.
#include "objects/form_field_drawing.h"

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "objects/form_field_object.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"

namespace {

constexpr uint8_t kSelectedBit = 0x01;
// Stands for the whole chain, as opposed to the limit of 1 for an inline object.
constexpr int32_t kAllOfChain = 0x7FFF;

// The field's box less its margins, which are stored as left, top, right, bottom. With x 100,
// width 50 and side margins of 5, it runs from 105 to 145.
RECT InnerRect(const FormFieldObject* field) {
    return RECT{field->x + field->margins[0], field->y + field->margins[1], field->x + field->width - field->margins[2],
                field->y + field->height - field->margins[3]};
}

void FrameBox(DrawingContext* context, const RECT& box, bool selected) {
    // The grey goes down first so that the frame is drawn over it.
    if (selected) FillRectangleWith(context, &box, CachedBrush(kBrushLightGrey));
    // One device unit is converted for each axis separately, so the frame stays one pixel thin
    // whatever the scale.
    const int32_t px = DeviceLengthToLogicalX(context, 1), py = DeviceLengthToLogicalY(context, 1);
    FrameRectangle(context, box.left, box.top, box.right, box.bottom, px, py, CachedBrush(kBrushBlack));
}

}  // namespace

int DrawCheckBoxField(DocObject* object, DocumentView*, DrawingContext* context, int printing) {
    auto* field = static_cast<FormFieldObject*>(object);
    const RECT inner = InnerRect(field);
    // The inner height alone sets the side of the square, which sits at the left edge of the
    // field.
    const int32_t side = inner.bottom - inner.top;
    const RECT box = {inner.left, inner.top, inner.left + side, inner.bottom};
    // Selection shows on the screen only; printing leaves the grey out.
    FrameBox(context, box, !printing && (object->selected & kSelectedBit));
    // Any value but 0 counts as checked and gives a cross of two diagonals.
    if (field->value) {
        SetContextPen(context, CachedPen(kPenBlack));
        MovePenTo(context, box.left, box.top);
        DrawLineTo(context, box.right, box.bottom);
        MovePenTo(context, box.right, box.top);
        DrawLineTo(context, box.left, box.bottom);
    }
    return 1;
}

int DrawDropDownField(DocObject* object, DocumentView*, DrawingContext* context, int printing) {
    auto* field = static_cast<FormFieldObject*>(object);
    const RECT inner = InnerRect(field);
    FrameBox(context, inner, !printing && (object->selected & kSelectedBit));
    const int32_t button = inner.bottom - inner.top;
    // The button is a square at the right end, drawn only if the box is wider than high. A box of
    // 80 by 15 leaves 65 beside the button, while one of 15 by 15 stays a single frame.
    if (inner.right - inner.left > button) {
        const RECT arrow = {inner.right - button, inner.top, inner.right, inner.bottom};
        FrameBox(context, arrow, false);
    }
    return 1;
}

DocObject* GetSelectableObjects(DocumentView* view, int32_t* limit) {
    *limit = kAllOfChain;
    DocObject* current = view->currentObject;
    // The limit of 1 keeps the caller from following the inline object's next link.
    if (current && (current->flags & kObjectInline)) {
        *limit = 1;
        return current;
    }
    const Document* document = view->document;
    // The current object's page takes precedence over the view's. An object on no page (-1) fails
    // the range test below and gives null.
    int32_t page = current ? current->page : view->currentPage;
    // The limit still says kAllOfChain here, so a caller has to test the result before using it.
    if (!document || !document->pages || page < 0 || page >= document->mainFlow->pageCount) return nullptr;
    return document->pages[page].objects;
}
