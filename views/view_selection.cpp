// Interim service: setting a view's selection and its cursor geometry, until the document views are built.
#include "views/view_selection.h"

#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "layout/formatter/layout_records.h"
#include "views/document_view.h"

namespace {

constexpr int32_t kFirstTextTool = 1;
constexpr int32_t kLastTextTool = 5;

// The line index is left out, as it is derived from these two.
bool SamePosition(const TextPosition* a, const TextPosition* b) {
    return a->paragraph == b->paragraph && a->offset == b->offset;
}

}  // namespace

bool IsTextTool(const DocumentView* view) { return view->tool >= kFirstTextTool && view->tool <= kLastTextTool; }

int SetSelection(TextFlow* flow, DocumentView* view, const TextPosition* cursor, const TextPosition* anchor) {
    AttachViewToFlow(flow, view);
    view->anchor.position = *anchor;
    view->cursor.position = *cursor;
    view->selectionKind = SamePosition(anchor, cursor) ? kSelectionCaret : kSelectionText;
    // The positions are stored first because the geometry is computed from them; this also
    // refreshes their line index.
    ComputeCursorCoordinates(flow, view, &view->anchor);
    ComputeCursorCoordinates(flow, view, &view->cursor);
    return 1;
}

int ComputeCursorCoordinates(TextFlow*, DocumentView*, CursorState* cursor) {
    const Paragraph* paragraph = cursor->position.paragraph;
    const uint16_t offset = cursor->position.offset;
    // GetCaretRect asks for this state. Without a paragraph, or with one that has no lines, the
    // earlier coordinates stay.
    cursor->state = 2;
    if (!paragraph) return cursor->x;
    // The line that holds the offset; measuring within it is the painter's.
    for (uint16_t i = 0; i < paragraph->lineCount; ++i) {
        const LineRecord& line = paragraph->lines[i];
        const bool last = i + 1 == paragraph->lineCount;
        if (offset < line.textOffset || (!last && offset >= line.textOffset + line.textLength)) continue;
        cursor->position.lineIndex = i;
        cursor->pageRecord = line.location & kLinePageIndexMask;
        cursor->x = line.x;
        cursor->lineTop = line.rowTop;
        cursor->lineHeight = line.textHeight;
        break;
    }
    return cursor->x;
}

// Puts the place at the view's top left corner, less the margin, and never scrolls below 0. In
// mode 3 a page top of 13620 and y = 500 give scrollY 14000, while x = 100 gives scrollX 0. A page
// out of range counts as starting at 0.
void ScrollViewTo(TextFlow* flow, DocumentView* view, int32_t page, int32_t x, int32_t y, int32_t, int32_t, int32_t,
                  int mode, int) {
    const Document* document = flow->document;
    int32_t pageTop = 0;
    if (page >= 0 && document->pages && page < document->mainFlow->pageCount) pageTop = document->pages[page].pageTop;
    const int32_t margin = mode == kScrollWithMargin ? kScrollMargin : 0;
    view->scrollX = x > margin ? x - margin : 0;
    view->scrollY = pageTop + y > margin ? pageTop + y - margin : 0;
}

// With no current object the kind becomes a caret even if text was selected; other tools keep
// their kind.
void SyncObjectSelection(DocumentView* view) {
    if (!IsTextTool(view)) return;
    view->selectionKind = view->currentObject ? kSelectionObjects : kSelectionCaret;
}
