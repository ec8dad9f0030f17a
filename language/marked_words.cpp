/*
 * Turns the place of the caret into a selection of the marked word around it; the view changes
 * only once the mark, the word's extent and both line positions are known.
 */
#include "language/marked_words.h"

#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "editing/text/text_positions.h"
#include "language/spell_marks.h"
#include "views/cursor/selection.h"

int SelectMarkedWord(DocumentView* view, int32_t, int32_t) {
    if (view->selectionKind != kSelectionCaret) return 0;
    const TextPosition& at = view->cursor.position;
    if (!at.paragraph) return 0;
    const int mark = FindMarkBefore(at.paragraph, at.offset, nullptr);
    uint16_t start = 0, end = 0;
    if (!mark || !WordExtentAt(at.paragraph, at.offset, &start, &end)) return 0;
    // Exactly the word the mark judged, as background spelling took it.
    TextPosition anchor = at, cursor = at;
    // Anchor and cursor are copies, so a failed step leaves the view's own position as it was.
    anchor.offset = start;
    cursor.offset = end;
    if (ResolvePositionLine(&anchor) == kPositionFailed || ResolvePositionLine(&cursor) == kPositionFailed) return 0;
    if (!SetSelection(view->currentFlow, view, &cursor, &anchor)) return 0;
    return mark;
}
