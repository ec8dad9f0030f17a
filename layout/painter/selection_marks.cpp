/*
 * Shows and hides a view's selection on top of the painted page. Text is inverted record by record
 * between two cursor positions, with the context moved to each layout block as the walk enters it.
 * Objects get coloured rings, lines a red stroke, and form fields are redrawn with their selected
 * bit changed. Hiding objects paints the rings over with the background and invalidates their
 * strips in the window, so that what lay beneath is painted again.
 */
#include "layout/painter/selection_marks.h"

#include <algorithm>

#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "layout/formatter/formatter_state.h"
#include "layout/formatter/object_layout.h"
#include "layout/painter/line_drawing.h"
#include "layout/painter/object_drawing.h"
#include "layout/painter/paint_geometry.h"
#include "layout/painter/paint_resources.h"
#include "layout/painter/view_painter.h"
#include "objects/layout/form_field_drawing.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/selectable_objects.h"
#include "objects/model/shape_objects.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/shapes.h"
#include "wince/api/user.h"

namespace {

constexpr uint16_t kHiddenInOutline = 0x20;
constexpr uint32_t kObjectAlwaysMarked = 0x0010;

// The block of the anchor line of an inline object (block 0 for a table).
int AnchorBlock(const DocObject* object) {
    // An anchor line past the paragraph's last record also falls back to block 0.
    if (object->kind == kObjectTable || !object->anchorParagraph) return 0;
    const Paragraph* p = object->anchorParagraph;
    return object->anchorLine < p->lineCount ? LinePage(p->lines[object->anchorLine]) : 0;
}

bool HasAnchor(const DocObject* object) {
    switch (object->kind) {
        case kObjectTextFrame:
        case kObjectPicture:
        case kObjectRule:
        case kObjectCheckBox:
        case kObjectDropDown:
        case kObjectTable:
            return object->anchorFlow != nullptr;
        default:
            return false;
    }
}

void Ring(DocumentView* view, DrawingContext* context, const RECT& r, int show, BrushRecord* brush) {
    const int32_t px = PixelX(context), py = PixelY(context);
    if (show) {
        FrameRectangle(context, r.left, r.top, r.right, r.bottom, px, py, brush);
        return;
    }
    // The background colour wipes the ring at once; what it covered comes back only with the
    // repaint that the invalidated strips ask for, which needs a window.
    FrameRectangle(context, r.left, r.top, r.right, r.bottom, px, py, DocumentBackgroundBrush(view->document));
    if (view->window) InvalidateOutline(view->window, context, r.left, r.top, r.right, r.bottom);
}

}  // namespace

// Orders by paragraph first. Within one paragraph the same offset can belong to the end of one
// record and the start of the next, and then the record index decides.
bool PositionPrecedes(const CursorState* a, const CursorState* b) {
    const TextPosition &x = a->position, &y = b->position;
    if (x.ordinal != y.ordinal) return x.ordinal < y.ordinal;
    return x.offset < y.offset || x.lineIndex < y.lineIndex;
}

// Walks the records from the earlier position to the later one, whichever way round they were
// passed, and inverts the part of each that lies inside the selection and its block's clip
// rectangle. Transform, visibility and clip are worked out only when the block changes. With the
// one-page form of `page` the context's origin is put back at the end and its orientation set to
// 0.
void InvertTextSelection(DrawingContext* context, TextFlow* flow, DocumentView* view, int page, const CursorState* from,
                         const CursorState* to) {
    const CursorState* start = from;
    const CursorState* end = to;
    if (PositionPrecedes(to, from)) std::swap(start, end);
    Paragraph* p = start->position.paragraph;
    if (!p) return;
    Document* document = flow->document;
    // Undoes the -(p + 2) coding: -5 gives page 3, while -1 and block indexes give -1.
    const int onePage = page <= -2 ? -page - 2 : -1;
    POINT pageOrigin;
    GetContextLogicalOrigin(context, &pageOrigin);
    int i = start->position.lineIndex;
    int previousBlock = -1;
    bool visible = false;
    RECT clip = {};
    bool first = true;
    while (p) {
        // The paragraph's records are used up. Paragraphs hidden in an outline are passed over,
        // and one without a successor ends the walk when it is reached from an earlier one.
        if (i >= p->lineCount) {
            do {
                p = p->next;
            } while (p && document->kind == kDocumentOutline && (p->flags2 & kHiddenInOutline));
            i = 0;
            if (!p || !p->next) break;
            continue;
        }
        const LineRecord& r = p->lines[i];
        const int blockIndex = LinePage(r);
        if (blockIndex >= flow->pageCount) break;
        if (blockIndex != previousBlock) {
            previousBlock = blockIndex;
            const PageRecord& block = flow->pageRecords[blockIndex];
            if (onePage >= 0) {
                visible = block.pageIndex == onePage;
                if (visible) {
                    const bool frameText = (flow->flags & kFlowKindMask) == kFlowFrame && flow->owner;
                    SetContextOrientation(context,
                                          frameText ? static_cast<const TextFrameObject*>(flow->owner)->rotation : 0);
                    // Taken from the origin saved at the start, not from the current one, since an
                    // earlier block may already have moved it.
                    SetContextLogicalOrigin(context, pageOrigin.x - block.rect[0], pageOrigin.y - block.rect[1],
                                            nullptr);
                }
            } else if (page >= 0 && blockIndex == page) {
                visible = true;
            } else {
                const int visibility = PageVisibility(flow, view, blockIndex);
                // Blocks below the visible area end the walk, whereas blocks that are otherwise
                // out of sight are only skipped.
                if (visibility == kPageBelow) break;
                visible = visibility == kPageVisible && SetFrameTransform(flow, view, blockIndex, context);
            }
            FlowBlockClipRect(flow, &clip, blockIndex, 0);
        }
        const bool endLine = p == end->position.paragraph && i == end->position.lineIndex;
        if (visible) {
            if (r.ascent & kAscentNotFitting) break;
            // The start position trims only the first record and the end position only the last.
            // With both on a record at x 100 and width 50, start 120 and end 140 invert 120 to
            // 140.
            int32_t left = first ? std::max<int32_t>(r.x, start->x) : r.x;
            int32_t right = endLine ? std::min<int32_t>(r.x + r.width, end->x) : r.x + r.width;
            int32_t bottom = r.rowTop + r.rowAdvance;
            // A drop initial is taller than its row, so the first record's bottom is let down to
            // the end of its text.
            if (i == 0 && HasDropInitialLeftOrJustified(document, p))
                bottom = std::max<int32_t>(bottom, r.textTop + r.textHeight);
            RECT rect = {std::max<int32_t>(left, clip.left), std::max<int32_t>(r.rowTop, clip.top),
                         std::min<int32_t>(right, clip.right), std::min<int32_t>(bottom, clip.bottom)};
            if (rect.left < rect.right && rect.top < rect.bottom) InvertRectangle(context, &rect);
        }
        // Cleared for an invisible record too, or the start position would trim a later one.
        first = false;
        if (endLine) break;
        ++i;
    }
    if (onePage >= 0) {
        SetContextLogicalOrigin(context, pageOrigin.x, pageOrigin.y, nullptr);
        SetContextOrientation(context, 0);
    }
}

// Invalidates four strips one device pixel wide instead of the whole rectangle, so the object's
// inside is not repainted for the sake of its outline.
void InvalidateOutline(HWND window, DrawingContext* context, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    RECT r = {left, top, right, bottom};
    TransformRectangleOrdered(context, &r);
    const RECT strips[4] = {{r.left, r.top, r.left + 1, r.bottom},
                            {r.right - 1, r.top, r.right, r.bottom},
                            {r.left, r.top, r.right, r.top + 1},
                            {r.left, r.bottom - 1, r.right, r.bottom}};
    for (const RECT& strip : strips) InvalidateRect(window, &strip, TRUE);
}

void DrawLineSelection(DocObject* line, DrawingContext* context) {
    int32_t points[4];
    LineObjectEndpoints(static_cast<const LineObject*>(line), points);
    SetContextPen(context, ThePaintResources()->redPen);
    MovePenTo(context, points[0], points[1]);
    DrawLineTo(context, points[2], points[3]);
}

void DrawObjectOutline(DocumentView* view, DocObject* object, DrawingContext* context, int show) {
    const int32_t px = PixelX(context), py = PixelY(context);
    if (!(object->flags & kObjectInline)) {
        // With a pixel of 15 units, an object at x 300 gets its outer ring from 270. Inline
        // objects have only the inner ring, and line objects no inner one.
        const RECT outer = {object->x - 2 * px, object->y - 2 * py, object->x + object->width + 2 * px,
                            object->y + object->height + 2 * py};
        Ring(view, context, outer, show, ThePaintResources()->darkRed);
    }
    if (object->kind == kObjectLine) return;
    RECT inner;
    ObjectRectangle(object, &inner, 0);
    inner = RECT{inner.left - px, inner.top - py, inner.right + px, inner.bottom + py};
    Ring(view, context, inner, show, ThePaintResources()->red);
}

// Brings the marks of one object into the state `show`. The selected bit of a form field is
// changed before the field is drawn, because the drawing routine is given only the object to read
// it from. In form mode no rings are drawn, but lines and fields are still handled.
void DrawObjectMarks(DocumentView* view, DocObject* object, DrawingContext* context, int show) {
    Document* document = view->document;
    POINT origin;
    GetContextLogicalOrigin(context, &origin);
    const bool anchored = (object->flags & kObjectInline) && HasAnchor(object);
    if (anchored) {
        // Leaves before the origin is moved, so there is nothing to restore.
        if (object->kind == kObjectTable) return;
        int32_t x = 0, y = 0;
        // An anchored inline object is drawn relative to its anchor's block, so the origin is
        // shifted by that block's position and put back at the end.
        GetFlowBlockOrigin(object->anchorFlow, AnchorBlock(object), &x, &y, kOriginWithBlock);
        OffsetLogicalOrigin(context, -x, -y, nullptr);
    }
    if (object->kind == kObjectLine) {
        if (show)
            DrawLineSelection(object, context);
        else
            DrawLineObject(document, context, object);
    } else if ((object->kind == kObjectCheckBox || object->kind == kObjectDropDown) &&
               !(object->displayFlags & kObjectHidden)) {
        object->selected =
            static_cast<uint8_t>((object->selected & ~kObjectSelectedBit) | (show ? kObjectSelectedBit : 0));
        if (object->kind == kObjectCheckBox)
            DrawCheckBoxField(object, view, context, 0);
        else
            DrawDropDownField(object, view, context, 0);
    }
    if (!(document->options & kDocFormMode)) DrawObjectOutline(view, object, context, show);
    if (anchored) SetContextLogicalOrigin(context, origin.x, origin.y, nullptr);
}

int DrawSelectedObjectMarks(DocumentView* view, DrawingContext* context, int show) {
    int32_t limit = 0;
    DocObject* object = GetSelectableObjects(view, &limit);
    for (int32_t i = 0; object && i < limit; ++i, object = object->next) {
        // Objects with the always-marked flag take part even when their selected bit is clear.
        if ((object->flags & kObjectAlwaysMarked) || (object->selected & kObjectSelectedBit))
            DrawObjectMarks(view, object, context, show);
    }
    return 0;
}

void InvertObjectSelection(DocumentView* view, int show) {
    const int page = view->currentPage;
    DrawingContext* context = view->context;
    TextFlow* main = view->document ? view->document->mainFlow : nullptr;
    if (page < 0 || !context || !main || page >= main->pageCount) return;
    // The page's transform has to be set before the state is saved and the clip narrowed: the page
    // rectangle is given in the coordinates of that transform, and restoring then removes only the
    // clip.
    if (!SetFrameTransform(main, view, page, context)) return;
    if (!SaveContextState(context)) return;
    const PageRecord& record = main->pageRecords[page];
    IntersectClipRectangle(context, record.rect[0], record.rect[1], record.rect[2], record.rect[3]);
    DrawSelectedObjectMarks(view, context, show);
    RestoreContextState(context, -1);
}
