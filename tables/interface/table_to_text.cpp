/*
 * Turns a table that stands in the text into paragraphs. The table's paragraph is selected, the
 * cells are written at the cursor of a hidden document, and that document's text then replaces the
 * selection. Writing runs row by row and calls itself for nested tables. The table stays in place
 * until the replacement, which is the one step recorded for undo.
 */
#include "tables/interface/table_to_text.h"

#include <cstring>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/text_position.h"
#include "editing/clipboard/fragment_insertion.h"
#include "editing/formatting/selection_apply.h"
#include "editing/text/hidden_document.h"
#include "editing/text/paragraph_copy.h"
#include "editing/text/paragraph_edits.h"
#include "editing/text/text_positions.h"
#include "editing/text/typing.h"
#include "layout/formatter/format_queue.h"
#include "tables/editing/selection_replacement.h"
#include "tables/interface/table_dialog_hooks.h"
#include "tables/interface/text_separators.h"
#include "tables/model/table.h"
#include "views/cursor/selection.h"

namespace {

constexpr int32_t kUndoTypeTableToText = 132;
constexpr int kStandardStyle = 0;

// The break itself records no undo. The style is applied after it, through the same view.
int BreakBetween(DocumentView* view) {
    TextFlow* flow = view->currentFlow;
    if (!BreakParagraph(flow, view, kParagraphBreakEnter + kParagraphBreakWithoutUndo)) return 0;
    ApplyParaStyle(view->document, flow, view, kStandardStyle);
    return 1;
}

// A cell with nothing to write counts as written, so its separator still follows and the later
// columns keep their positions. A 0 comes from a failed copy, a failed placement or a nested table
// that failed.
int WriteCell(Document* source, DocumentView* view, const TableCell& cell, const char* separator) {
    switch (cell.flags & kCellKindMask) {
        case kCellText: {
            if (!cell.flow) return 1;
            Paragraph* last = nullptr;
            // The paragraphs are copied for the view's document, so the table keeps its own.
            Paragraph* chain = CopyParagraphRange(view->document, source, cell.flow->firstParagraph, nullptr, &last,
                                                  kCopyDropEmptyLast);
            if (!chain) return 0;
            return PlaceChainAtCursor(view->currentFlow, view, chain, nullptr, 0);
        }
        case kCellNestedTable:
            // A nested table's rows break the outer row's line: the cells a, a nested table with x
            // above y, and b give, with a semicolon, the paragraphs "a;x" and "y;b".
            return cell.nested ? WriteTableAsText(source, view, cell.nested, separator) : 1;
        default:
            return 1;
    }
}

}  // namespace

char* TheTableToTextSeparator() {
    // Room for the longest separator and its closing zero. Callers get the buffer itself, so what
    // the dialog writes into it is the proposal next time.
    static char separator[kMaxSeparatorLength + 1] = "\t";
    return separator;
}

// Two rows a, b and c, d with a semicolon give "a;b" and "c;d"; with an empty separator they give
// four paragraphs.
int WriteTableAsText(Document* source, DocumentView* view, const Table* table, const char* separator) {
    const auto separatorLength = static_cast<uint32_t>(strlen(separator));
    for (int32_t r = 0; r < table->rowCount; ++r) {
        const TableRow& row = table->rows[r];
        for (int16_t c = 0; c < row.cellCount; ++c) {
            if (!WriteCell(source, view, row.firstCell[c], separator)) return 0;
            if (c + 1 == row.cellCount) continue;
            const int written =
                separatorLength ? InsertTextAtCursor(view->currentFlow, view, separator, separatorLength, nullptr, 0)
                                : BreakBetween(view);
            if (!written) return 0;
        }
        if (r + 1 < table->rowCount && !BreakBetween(view)) return 0;
    }
    return 1;
}

namespace {

// The table paragraph as the view's selection: cursor at its start, anchor at its end.
int SelectTableParagraph(DocumentView* view, DocObject* tableObject) {
    Paragraph* paragraph = tableObject->anchorParagraph;
    TextFlow* flow = tableObject->anchorFlow;
    if (!paragraph || !flow) return 0;
    TextPosition cursor{}, anchor{};
    cursor.paragraph = anchor.paragraph = paragraph;
    // The ordinal goes with the paragraph pointer in a position, and the line is resolved after
    // paragraph and offset are set.
    cursor.ordinal = anchor.ordinal = paragraph->ordinal;
    anchor.offset = paragraph->length;
    ResolvePositionLine(&cursor);
    ResolvePositionLine(&anchor);
    return SetSelection(flow, view, &cursor, &anchor);
}

}  // namespace

int TableToText(DocumentView* view, DocObject* tableObject, const char* separator) {
    // An object that is not inline has no paragraph in the text to replace, so it is refused
    // before the selection changes.
    if (!tableObject || !(tableObject->flags & kObjectInline) || !tableObject->anchorParagraph) return 0;
    if (!SelectTableParagraph(view, tableObject)) return 0;
    DocumentView* aside = OpenDocumentHidden(nullptr, 0);
    if (!aside) return 0;
    // Out of memory on the way: what was written still goes in.
    WriteTableAsText(view->document, aside, static_cast<TableObject*>(tableObject)->table, separator);
    // The flow is noted before the replacement, so the one laid out anew is the flow that held the
    // table, wherever the cursor is afterwards.
    TextFlow* flow = view->currentFlow;
    const int done = ReplaceSelectionWithText(view, aside->document, kUndoTypeTableToText, kCopyDropEmptyLast);
    CloseDocumentHidden(aside);
    if (done) InvalidateFlowLayout(flow, nullptr, kInvalidatePosition);
    return done;
}

int ConvertTableToText(DocumentView* view, DocObject* tableObject) {
    // The selection comes before the question and stays if the dialog is left without an answer.
    // TableToText selects again because it can be called on its own.
    if (!tableObject || !(tableObject->flags & kObjectInline) || !SelectTableParagraph(view, tableObject)) return 0;
    char* separator = TheTableToTextSeparator();
    if (!AskTableToText(view->window, separator)) return 0;
    return TableToText(view, tableObject, separator);
}
