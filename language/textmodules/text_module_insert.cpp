/*
 * Inserts module text at the cursor as one undo step, with a flag that turns away nested calls.
 */
#include "language/textmodules/text_module_insert.h"

#include "document/formats/char_formats.h"
#include "document/model/document_view.h"
#include "editing/formatting/char_reading.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_records.h"
#include "views/cursor/scrolling.h"
#include "views/richtext/rtf_control.h"

namespace {

// The insertion may run message processing, which must not start another.
int inserting = 0;

}  // namespace

int InsertTextModuleText(TextFlow* flow, DocumentView* view, const char* text, int32_t undoType) {
    if (inserting) return 0;
    inserting = 1;
    UndoCheckpoint(0);
    CharFormat base{};
    int inserted = 0;
    // The undo step must begin before the text changes; if it or the format reading fails, nothing
    // is inserted and the flag below is still cleared.
    if (BeginTextUndo(flow, view, undoType) && GetSelectionCharFormat(view->document, view, &base)) {
        inserted = ReadRtfSubset(view, &base, text, 1);
        ScrollCursorIntoView(view, 1);
    }
    inserting = 0;
    return inserted;
}
