/*
 * Orders the two ends of a text selection with ComparePositions and copies them out, earlier one
 * first. For other selection kinds the anchor is not read at all.
 */
#include "document/model/selection_range.h"

#include "document/model/document_view.h"
#include "document/model/text_position.h"

int32_t GetSelectionRange(const DocumentView* view, TextPosition* start, TextPosition* end) {
    const CursorState& cursor = view->cursor;
    if (view->selectionKind != kSelectionText) {
        *start = *end = cursor.position;
        return cursor.state;
    }
    const CursorState& anchor = view->anchor;
    // Equal positions count as cursor first, so the cursor's state is returned.
    const bool anchorFirst = ComparePositions(&anchor.position, &cursor.position) < 0;
    const CursorState& first = anchorFirst ? anchor : cursor;
    *start = first.position;
    *end = anchorFirst ? cursor.position : anchor.position;
    return first.state;
}
