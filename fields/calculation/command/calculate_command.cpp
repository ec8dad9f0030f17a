/*
 * Runs the calculate command on the current selection. A block of cells is summed through the
 * calculation state and the sum goes to a dialog, while selected text is evaluated as a formula
 * and its result typed over it. Layout is brought up to date before either. Both ways report 1
 * whatever the outcome, so a caller learns only that the selection was of a kind to calculate. A
 * failing formula stays in the document, with the part at fault selected before the message
 * appears.
 */
#include "fields/calculation/command/calculate_command.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/system/clipboard_streams.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "document/formats/char_formats.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/formatting/char_reading.h"
#include "editing/text/paragraph_edits.h"
#include "editing/text/typing.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_records.h"
#include "fields/calculation/command/calculation_messages.h"
#include "fields/calculation/engine/calc_references.h"
#include "fields/calculation/engine/calc_state.h"
#include "fields/calculation/engine/evaluate_expression.h"
#include "fields/calculation/numbers/number_texts.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "tables/layout/cell_flows.h"
#include "views/cursor/scrolling.h"
#include "views/cursor/selection.h"
#include "views/window/relayout.h"
#include "views/window/view_text.h"
#include "wince/api/user.h"

namespace {

constexpr int kMostFormula = 512;  // 511 characters and the terminator
constexpr int32_t kUndoCalculation = 106;
constexpr int kBreakFromCommand = 99;
constexpr int kCopyButton = 11;
// Buttons 11 to 13 all end the dialog, but only 11, the Copy button, has a further effect
// afterwards.
constexpr int kFirstEndButton = 11;
constexpr int kLastEndButton = 13;
constexpr WORD kClicked = 2;

LRESULT ResultDialogCallback(FieldRecord*, FieldRecord*, HWND dialog, UINT message, WPARAM wParam, LPARAM, LPARAM) {
    const int id = LOWORD(wParam);
    if (message == WM_COMMAND && HIWORD(wParam) == kClicked && id >= kFirstEndButton && id <= kLastEndButton)
        EndFieldDialog(dialog, id);
    return 0;
}

// The span counts from the start of the evaluated text, so the smaller of the two offsets,
// whichever way the selection was drawn, is added to it. With a selection from 10 to 20 and a span
// of 2 to 5, offsets 12 to 15 end up selected.
void SelectErrorPart(TextFlow* flow, DocumentView* view, const int32_t span[2]) {
    TextPosition cursor = view->cursor.position;
    TextPosition anchor = view->anchor.position;
    if (cursor.paragraph != anchor.paragraph) return;
    const uint16_t start = cursor.offset < anchor.offset ? cursor.offset : anchor.offset;
    cursor.offset = static_cast<uint16_t>(start + span[0]);
    anchor.offset = static_cast<uint16_t>(start + span[1]);
    if (SetSelection(flow, view, &cursor, &anchor)) view->selectionKind = kSelectionText;
}

// The result in place of the selection, one undo step; a line feed in it
// breaks the paragraph. 1, or 0 when nothing could be inserted.
int InsertResultLines(TextFlow* flow, DocumentView* view, const char* text) {
    UndoCheckpoint(0);
    CharFormat format{};
    // The format is read while the formula is still selected, because the insertion takes its
    // place.
    if (!BeginTextUndo(flow, view, kUndoCalculation) || !GetSelectionCharFormat(view->document, view, &format))
        return 0;
    for (const char* line = text;;) {
        const char* end = std::strchr(line, '\n');
        const auto length = static_cast<uint32_t>(end ? end - line : std::strlen(line));
        // Only a failure on the first line counts as nothing inserted; later the document already
        // holds part of the result, so the loop goes on. "7\n8" becomes 7, a paragraph break and
        // 8.
        if (!InsertTextAtCursor(flow, view, line, length, &format, 1) && line == text) return 0;
        if (!end) break;
        BreakParagraph(flow, view, kBreakFromCommand);
        line = end + 1;
    }
    ScrollCursorIntoView(view, 1);
    return 1;
}

int SumBlock(HWND window, Document* document, DocumentView* view) {
    const CalcContext context{document, view, nullptr, nullptr, 0, 1};
    // Must come before the sum: SumCellRange is handed no context and finds its table through the
    // prepared state.
    PrepareCalcState(&context);
    const double sum = SumCellRange(view->cellColumn, view->cellRow, view->cellEndColumn, view->cellEndRow);
    // The sum in all its digits: a block of cents adds up to more than six decimals can hold.
    char text[kCalcNumberTextSize];
    FormatCalcNumber(text, sum);
    return ShowCalculationResult(window, text);
}

int CalculateText(HWND window, Document* document, DocumentView* view) {
    TextFlow* flow = view->currentFlow;
    if (view->cursor.position.paragraph != view->anchor.position.paragraph) return 1;
    char text[kMostFormula] = {};
    GetSelectedText(view, text, sizeof text);
    const CalcContext context{document, view, CellFlowTableObject(flow), nullptr, 0, 1};
    int32_t span[2] = {};
    const int error = EvaluateWithLocale(&context, text, sizeof text, span, kCalcFreeFormat, 0);
    if (error != 0) {
        SelectErrorPart(flow, view, span);
        ShowCalcError(window, kTextCalculateCaption, error);
        return 1;
    }
    InsertResultLines(flow, view, text);
    return 1;
}

}  // namespace

int CalculateSelection(HWND window, Document* document, DocumentView* view) {
    if (view->selectionKind != kSelectionText && view->selectionKind != kSelectionCells) return 0;
    RelayoutDocument(document, view);
    if (view->selectionKind == kSelectionCells) return SumBlock(window, document, view);
    return CalculateText(window, document, view);
}

int ShowCalculationResult(HWND owner, const char* text) {
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(TheProgramFacts()->instance, kDialogCalculationResult, &count);
    if (!table) return 1;
    char shown[kCalcNumberTextSize > kCalcTextLimit + 1 ? kCalcNumberTextSize : kCalcTextLimit + 1] = {};
    std::strncpy(shown, text, sizeof shown - 1);
    // A positive decimals value is used as the size of the record's own buffer, so the text is cut
    // to one less and terminated: at 20, 19 characters fit. Otherwise the record points at the
    // local copy, which outlives the dialog because the dialog ends before this function returns.
    if (count > 0 && table[0].text && table[0].decimals > 0) {
        std::strncpy(table[0].text, shown, static_cast<size_t>(table[0].decimals - 1));
        table[0].text[table[0].decimals - 1] = 0;
    } else if (count > 0) {
        table[0].text = shown;
    }
    const int end = RunFieldDialog(TheProgramFacts()->instance, kDialogCalculationResult, owner, ResultDialogCallback,
                                   table, count, 0);
    // Taken from the local copy, so a result shortened for the record's buffer still reaches the
    // clipboard in the longer form.
    if (end == kCopyButton) CopyTextToClipboard(shown, static_cast<uint32_t>(std::strlen(shown)));
    MemFree(table);
    return 1;
}
