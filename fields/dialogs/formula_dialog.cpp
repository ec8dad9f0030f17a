/*
 * Edits a formula and inserts it as a field at the cursor. EditFormulaFieldCommand recalculates
 * the document, takes the settings of a formula field in the selection or defaults, and hands them
 * with a position key to RunFormulaFieldDialog. While the dialog runs, FormulaEvent puts names,
 * functions and operators in at the edit's caret and lets OK through only when CheckFormula
 * accepts the text. A successful insertion is followed by another recalculation, so that results
 * depending on the new field are brought up to date.
 */
#include "fields/dialogs/formula_dialog.h"

#include <cstring>

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "controls/core/control_messages.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/selection_range.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_records.h"
#include "fields/calculation/command/calculation_messages.h"
#include "fields/calculation/engine/calc_value.h"
#include "fields/calculation/engine/evaluate_expression.h"
#include "fields/calculation/recalculation.h"
#include "fields/dialogs/formula_names.h"
#include "fields/kinds/field_insertion.h"
#include "fields/kinds/field_kinds.h"
#include "fields/kinds/field_search.h"
#include "layout/formatter/object_layout.h"
#include "resources/resource_ids.h"
#include "tables/layout/cell_flows.h"
#include "views/cursor/scrolling.h"
#include "wince/api/user.h"

namespace {

// These are indices into the loaded table, so their order must be that of the dialog's records;
// the control ids below are a separate numbering.
enum FormulaRecord { kFormulaField, kFormatField, kGroupingField, kDecimalsField, kHideField, kFormulaFieldCount };
constexpr int kOkId = 1, kCancelId = 2, kFormulaId = 10, kNamesId = 11, kFunctionsId = 12;
constexpr int kFirstOperatorId = 13, kLastOperatorId = 28, kFreeFormatId = 29, kFixedId = 30, kDecimalsId = 31;
constexpr int kCodeClicked = 2;
constexpr int16_t kFreeFormatChoice = 1, kFixedChoice = 2;
constexpr int32_t kUndoInsertFormula = 110;
constexpr int kNameRoom = 128;

// Indexed by control id less kFirstOperatorId: the 16 texts match ids 13 to 28, so id 24 gives
// "<>". Reordering the buttons means reordering this array.
const char* const kOperators[] = {"+", "-", "*", "/", "%", "&", "|", ";", "(", ")", "=", "<>", ">", ">=", "<", "<="};
const int kListedNames[] = {kNamesOfVariables, kNamesOfDatabaseFields, kNamesOfObjects, -1};

// Shared by the events of one dialog run, which reach it through the extra value. The document and
// view are borrowed; the key is a copy.
struct FormulaDialogState {
    Document* document;
    DocumentView* view;
    PositionKey key;
    // 0 after an item was chosen by Enter: the OK that the same key brings
    // is swallowed.
    int pendingEnter;
};

// The lower end of the edit control's selection.
int GetEditCaret(HWND dialog, int id) {
    // The answer packs the selection's start in the low 16 bits and its end in the high ones. The
    // lower is taken, as the two may come in either order.
    const auto selection = static_cast<uint32_t>(SendItemMessage(dialog, id, EDM_GETSEL, 0, 0));
    const int start = static_cast<int>(selection & 0xFFFF), end = static_cast<int>(selection >> 16);
    return start < end ? start : end;
}

void SetEditCaret(HWND dialog, int id, int position) {
    FocusItem(dialog, id);
    // Equal start and end make an empty selection, that is a caret: position 5 is sent as
    // 0x00050005.
    const auto at = static_cast<uint32_t>(position) & 0xFFFF;
    SendItemMessage(dialog, id, EDM_SETSEL, 0, static_cast<LPARAM>(at | at << 16));
}

// Replaces the edit's selection by the text and puts the caret `caretAfter`
// characters behind its start.
void InsertIntoFormula(HWND dialog, const char* text, int caretAfter) {
    // The start must be read before the replacement, which moves the caret. With characters 4 to 7
    // selected and "<=" inserted, the caret ends at 4 + 2 = 6.
    const int start = GetEditCaret(dialog, kFormulaId);
    SendItemMessage(dialog, kFormulaId, EDM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text));
    SetEditCaret(dialog, kFormulaId, start + caretAfter);
}

// The chosen name or function at the formula's caret; a function with its
// parentheses, the caret between them (after them for those without
// arguments).
void InsertChosenItem(HWND dialog, int listId) {
    const auto row = static_cast<int>(SendItemMessage(dialog, listId, LBM_GETSELECTION, 0, 0));
    char name[kNameRoom] = {};
    // Eight bytes are held back for what strcat adds below, at most the four characters of "(  )"
    // and the terminator.
    ListTextBuffer request = {name, sizeof name - 8};
    if (row < 0 ||
        SendItemMessage(dialog, listId, LBM_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&request)) < 0)
        return;
    int caret = static_cast<int>(std::strlen(name));
    if (listId == kFunctionsId) {
        // Functions are told apart by the name shown in the list, so these two must be spelled as
        // the list spells them. "SUM" becomes "SUM(  )" with the caret at 5, while "TODAY" becomes
        // "TODAY()" with the caret at 7, its end.
        const bool noArguments = std::strcmp(name, "TODAY") == 0 || std::strcmp(name, "USER") == 0;
        std::strcat(name, noArguments ? "()" : "(  )");
        caret += 2;  // behind "()", or between the blanks of "(  )"
    }
    InsertIntoFormula(dialog, name, caret);
}

LRESULT ShowNewFormat(HWND dialog, const FieldRecord* table) {
    // The number of decimals can be entered only for the fixed format; this runs at the start and
    // after each tap on either format button.
    EnableItem(dialog, kDecimalsId, table[kFormatField].value == kFixedChoice);
    return 0;
}

LRESULT FormulaEvent(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                     LPARAM extra) {
    auto* s = reinterpret_cast<FormulaDialogState*>(extra);
    if (message == kFieldsWritten) {
        // The lists are filled once the controls have been written, since they are not part of the
        // field table.
        FillNameList(s->document, &s->key, dialog, kNamesId, kListedNames);
        FillFunctionList(dialog, kFunctionsId);
        s->pendingEnter = 1;
        return ShowNewFormat(dialog, table);
    }
    if (message != WM_COMMAND) return DefaultFieldCallback(table, record, dialog, message, wParam, lParam, extra);
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == kOkId) {
        // This OK comes from the Enter that chose a list item. It is used up here, and the next
        // one is taken as a real confirmation.
        if (!s->pendingEnter) {
            s->pendingEnter = 1;
            return 0;
        }
        const CalcContext context{s->document, s->view, CellFlowTableObject(s->view->currentFlow), &s->key, 1, 1};
        int32_t span[2] = {0, 0};
        // A formula that passes the check ends the dialog. Otherwise it stays open and the span
        // reported by the check is selected in the edit, a span of 3 to 7 being sent as
        // 0x00070003; if the check sets no span, the caret goes to the start.
        if (table[kFormulaField].text && CheckFormula(dialog, &context, table[kFormulaField].text, span)) return 1;
        FocusItem(dialog, kFormulaId);
        SendItemMessage(dialog, kFormulaId, EDM_SETSEL, 0,
                        static_cast<LPARAM>((span[0] & 0xFFFF) | (static_cast<uint32_t>(span[1]) & 0xFFFF) << 16));
        return 0;
    }
    if (id == kCancelId) {
        s->pendingEnter = 1;
        return 1;
    }
    if ((id == kNamesId || id == kFunctionsId) && (code == kListNotifyDoublePress || code == kListNotifyEnter)) {
        InsertChosenItem(dialog, id);
        // Only Enter brings an OK after it. A double press must leave the flag at 1, or the user's
        // next OK would be ignored.
        s->pendingEnter = code == kListNotifyEnter ? 0 : 1;
        return 0;
    }
    if (id >= kFirstOperatorId && id <= kLastOperatorId && code == kCodeClicked) {
        const char* op = kOperators[id - kFirstOperatorId];
        InsertIntoFormula(dialog, op, static_cast<int>(std::strlen(op)));
        s->pendingEnter = 1;
        return 0;
    }
    if ((id == kFreeFormatId || id == kFixedId) && code == kCodeClicked) return ShowNewFormat(dialog, table);
    return 0;
}

// The recalculation pass: every formula evaluated afresh in layout order.
void Recalculate(Document* document, DocumentView* view) {
    // The reformatting does the evaluation, so it has to run between the begin and end calls.
    BeginRecalculation(document);
    ReformatDocument(document, view);
    EndRecalculation(document);
}

}  // namespace

int RunFormulaFieldDialog(Document* document, DocumentView* view, const FormulaSettings* settings,
                          const PositionKey* key) {
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(nullptr, kDialogFormula, &count);
    if (!table || count < kFormulaFieldCount || !table[kFormulaField].text) {
        MemFree(table);
        return 0;
    }
    FieldRecord& formula = table[kFormulaField];
    // As decimals is the size of the edit buffer here, a longer formula is cut to room - 1
    // characters; a size of 0 gives room 1 and an empty text.
    const size_t room = formula.decimals > 0 ? formula.decimals : 1;
    std::strncpy(formula.text, settings->formula, room - 1);
    formula.text[room - 1] = 0;
    table[kHideField].value = settings->hidden ? 1 : 0;
    table[kGroupingField].value = settings->grouping ? 1 : 0;
    // Free format is a special value of decimals in the settings, but a choice of its own in the
    // dialog. It is split here, with 0 shown as the decimals, and joined again after the dialog.
    const bool free = settings->decimals == kFreeFormatDecimals;
    table[kFormatField].value = free ? kFreeFormatChoice : kFixedChoice;
    table[kDecimalsField].value = static_cast<int16_t>(free ? 0 : settings->decimals);
    FormulaDialogState s{document, view, *key, 1};
    int inserted = 0;
    if (RunFieldDialog(nullptr, kDialogFormula, view->window, FormulaEvent, table, count,
                       reinterpret_cast<LPARAM>(&s)) > 0) {
        // The field holds the formula on one line.
        for (char* c = formula.text; *c; ++c)
            if (*c == '\r' || *c == '\n') *c = ' ';
        const int decimals =
            table[kFormatField].value == kFixedChoice ? table[kDecimalsField].value : kFreeFormatDecimals;
        UndoCheckpoint(0);
        // The checkpoint and the undo step come before the insertion. If the step cannot begin,
        // nothing is inserted and 0 is returned.
        if (BeginTextUndo(view->currentFlow, view, kUndoInsertFormula))
            inserted = InsertFormulaField(document, view, decimals, table[kGroupingField].value & 1,
                                          table[kHideField].value & 1, formula.text);
    }
    MemFree(table);
    // The table is already freed here, so the formula text must not be used any more. A cancelled
    // or failed insertion skips the second recalculation.
    if (inserted) {
        Recalculate(document, view);
        ScrollCursorIntoView(view, 1);
    }
    return inserted;
}

int EditFormulaFieldCommand(Document* document, DocumentView* view, TextFlow*) {
    if (!document || !view) return 0;
    // The layout is renewed before the cursor and selection are read, so the key and range below
    // belong to the current layout.
    Recalculate(document, view);
    // Without a formula field in the selection the key stays at the cursor, and the dialog opens
    // with an empty formula in free format.
    PositionKey key{0, view->cursor.position.ordinal, view->cursor.position.lineIndex};
    FormulaSettings settings{};
    settings.decimals = kFreeFormatDecimals;
    TextPosition start{}, end{};
    GetSelectionRange(view, &start, &end);
    if (CompareRangeEnds(&start, &end) != 0) {
        // The first formula field of the selection is edited.
        const char* data = FindFieldCodeInRange(view, document, &start, &end, -1, kFieldKindFormula);
        // The length is checked first because the reads below use fixed offsets; a field shorter
        // than kFormulaFieldLength is passed over and the defaults stay.
        if (data && FieldDataLength(data - 4) >= kFormulaFieldLength) {
            std::strncpy(settings.formula, data + kFormulaFieldText, kFormulaTextSize - 1);
            settings.hidden = GetU16LE(data + kFormulaFieldHide) != 0;
            settings.decimals = static_cast<uint8_t>(data[kFormulaFieldDecimals]);
            settings.grouping = data[kFormulaFieldGrouping] != 0;
            // The key is taken from start as it stands after the search, so names and the check
            // work from that position instead of the cursor.
            key.ordinal = start.ordinal;
            key.line = start.lineIndex;
        }
    }
    return RunFormulaFieldDialog(document, view, &settings, &key);
}
