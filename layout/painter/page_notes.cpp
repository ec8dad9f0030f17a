/*
 * Paints the footnotes of one page by walking the document's note list from the page's first note
 * until a note has no frame or belongs to another page. A text frame met on the way goes to
 * DrawObject, or gives a red bar when it is flagged as cut, and a separator line may go above the
 * first one. The walk relies on a page's notes standing next to each other in the list.
 */
#include "layout/painter/page_notes.h"

#include "document/model/document.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "fields/fields.h"
#include "layout/painter/border_drawing.h"
#include "layout/painter/object_drawing.h"
#include "layout/painter/paint_flags.h"
#include "layout/painter/paint_geometry.h"
#include "layout/painter/paint_resources.h"
#include "platform/drawing/shapes.h"

namespace {

constexpr int kHiddenBarPixels = 3;

RECT InnerRect(const TextFrameObject* frame) {
    return RECT{frame->x + frame->margins[0], frame->y + frame->margins[1], frame->x + frame->width - frame->margins[2],
                frame->y + frame->height - frame->margins[3]};
}

void DrawNoteSeparator(Document* document, DrawingContext* context, const RECT& inner) {
    const Border& line = document->noteSeparator;
    DrawHorizontalBorder(context, inner.left + document->noteSeparatorLeft, inner.right - document->noteSeparatorRight,
                         inner.top - document->noteSeparatorDistance, &line, nullptr, nullptr, BorderBrush(&line), 0);
}

}  // namespace

int DrawPageNotes(Document* document, DocumentView* view, PageObjectList* entry, int page, DrawingContext* context,
                  int flags) {
    const int32_t count = document->notes.count;
    const int32_t pageTopInset = document->mainFlow->pageRecords[page].insets[1];
    bool first = true;
    // A negative firstNote draws nothing and still returns kPaintDone.
    for (int32_t i = entry->firstNote; i >= 0 && i < count; ++i) {
        const NoteEntry& note = document->notes.records[i];
        if (!note.frame || note.page != page) break;
        if (note.frame->kind != kObjectTextFrame) continue;
        auto* frame = static_cast<TextFrameObject*>(note.frame);
        const RECT inner = InnerRect(frame);
        // Only the first text frame can bring the separator, and only when its inner top lies
        // below the page's top inset; a note starting right at the inset gets no line.
        if (first && pageTopInset < inner.top) DrawNoteSeparator(document, context, inner);
        first = false;
        if (frame->flags & kObjectNoteCut) {
            const RECT bar = {inner.left, inner.top, inner.right, inner.top + kHiddenBarPixels * PixelY(context)};
            FillRectangleWith(context, &bar, ThePaintResources()->red);
            continue;
        }
        const int result = DrawObject(document, view, frame, page, context, flags, -1, nullptr);
        if (result != kPaintDone) return result;
    }
    return kPaintDone;
}
