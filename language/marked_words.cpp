// Interim service: selecting the marked word at the cursor, until the spelling pop-up menu is built.
#include "language/marked_words.h"

#include "document/model/paragraph.h"
#include "language/spell_marks.h"
#include "views/document_view.h"
#include "views/selection.h"

int SelectMarkedWord(DocumentView* view, int32_t, int32_t) {
    if (view->selectionKind != kSelectionCaret) return 0;
    const TextPosition& at = view->cursor.position;
    if (!at.paragraph) return 0;
    const int mark = FindMarkBefore(at.paragraph, at.offset, nullptr);
    if (mark) SelectWordAtCursor(view);
    return mark;
}
