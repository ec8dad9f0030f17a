/*
 * Turns the references in a formula into values: cell names, object names with an optional part,
 * and merge fields. A cell read picks its table from the shared CalcState, checks the bounds
 * there, fetches the cell's flow and converts the text of its first paragraph to a number or a
 * text. A reference to a table object goes through the same path, with the state's tableContext
 * pointed at that table for the length of the read. Text frames share the conversion step, while
 * form fields answer from their stored value and entry list.
 */
#include "fields/calculation/engine/calc_references.h"

#include <cstring>
#include <utility>

#include "base/text/strings.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "fields/calculation/engine/calc_state.h"
#include "fields/calculation/numbers/number_texts.h"
#include "fields/merge_database.h"
#include "objects/model/form_field_object.h"
#include "tables/layout/cell_flows.h"
#include "tables/model/table.h"
#include "views/window/view_text.h"

namespace {

constexpr int kColumnBase = 26;

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Column letters (A = 1, AA = 27) and the row after them; false without
// letters or without a row from 1 on. Row and column count from 0.
bool ParseCellName(const char* name, int* row, int* column) {
    // Letters count in base 26 without a zero: AB gives 1 * 26 + 2 = 28, so column 27. The limits
    // are tested inside the loops, so a long run of letters or digits is refused before the number
    // can overflow.
    long letters = 0;
    const char* at = name;
    for (; IsAsciiLetter(*at); ++at) {
        letters = letters * kColumnBase + (CharToUpper(static_cast<uint8_t>(*at)) - 'A' + 1);
        if (letters > kMaxTableCells) return false;
    }
    // The first digit must be 1 to 9, which refuses A0 as well as A01.
    if (at == name || *at < '1' || *at > '9') return false;
    long number = 0;
    for (; *at >= '0' && *at <= '9'; ++at) {
        number = number * 10 + (*at - '0');
        if (number > kMaxTableRows) return false;
    }
    if (*at) return false;
    *row = static_cast<int>(number - 1);
    *column = static_cast<int>(letters - 1);
    return true;
}

// The table set for an object reference comes first, then the formula's own table, then the table
// whose cell flow the view is in.
Table* ContextTable() {
    const CalcState* s = TheCalcState();
    DocObject* object = s->tableContext ? s->tableContext : s->formulaTable;
    if (!object && s->view && s->view->currentFlow) object = CellFlowTableObject(s->view->currentFlow);
    // An object of another kind gives no table; the search does not go on to the table at the
    // cursor.
    if (object) return object->kind == kObjectTable ? static_cast<TableObject*>(object)->table : nullptr;
    // The table of the cell the cursor stands in, or of a selected block.
    return s->view ? static_cast<Table*>(s->view->currentTable) : nullptr;
}

// Looks at the characters only, not at their order or number; the empty text passes, so
// CellTextToValue tests for that itself.
bool IsNumberCharacters(const char* text) {
    const char decimal = CalcDecimalChar(), thousands = CalcThousandsChar();
    for (const char* c = text; *c; ++c) {
        if (!(*c >= '0' && *c <= '9') && *c != '-' && *c != decimal && !(thousands && *c == thousands)) return false;
    }
    return true;
}

// Only the first letter of the part counts, in either case. T keeps the frame's text, V and W both
// give a number, and other letters or an empty part set an error and leave the value alone.
void FrameValue(CalcValue* value, DocObject* object, const char* part) {
    const int which = CharToUpper(static_cast<uint8_t>(part[0]));
    if (which != 'V' && which != 'W' && which != 'T') {
        SetCalcError(kCalcBadFramePart);
        return;
    }
    const TextFlow* flow = static_cast<TextFrameObject*>(object)->flow;
    CellTextToValue(flow ? flow->firstParagraph : nullptr, value, which == 'T');
    // Text that did not convert as a whole still yields its first number: Total 12 gives 12, and a
    // frame without a number gives 0.
    if (which != 'T' && value->type == kCalcText) SetCalcNumber(value, NumberFromText(value->text));
}

// The entry of a drop-down list, from 0; the empty text when there is none.
const char* DropDownEntry(const FormFieldObject* field, int entry) {
    // The entries lie one after another in a single block of entriesSize bytes, each ended by a
    // zero byte.
    const char* at = field->entries;
    const char* end = at ? at + field->entriesSize : nullptr;
    for (int i = 0; at && at < end; ++i) {
        const size_t length = strnlen(at, static_cast<size_t>(end - at));
        // An entry counts only when its zero byte lies inside the block, so the caller gets a
        // terminated text. A negative index matches nothing and ends in the empty text.
        if (i == entry && length < static_cast<size_t>(end - at)) return at;
        at += length + 1;
    }
    return "";
}

// A part beginning with S asks for the state as a number; other parts ask for the text that
// belongs to it.
void FormFieldValue(CalcValue* value, DocObject* object, const char* part) {
    const auto* field = static_cast<FormFieldObject*>(object);
    const bool state = CharToUpper(static_cast<uint8_t>(part[0])) == 'S';
    switch (object->kind) {
        case kObjectCheckBox:
            // A ticked box gives its first entry as text; one that is not ticked, or has no
            // entries, gives the empty text.
            if (state)
                SetCalcNumber(value, field->value ? 1 : 0);
            else
                SetCalcText(value, field->value && field->entries ? DropDownEntry(field, 0) : "");
            return;
        case kObjectDropDown:
            // The stored value counts from 0 but the state a formula sees counts from 1: value 2
            // reads as 3, while the text is still entry 2.
            if (state)
                SetCalcNumber(value, field->value + 1);
            else
                SetCalcText(value, DropDownEntry(field, field->value));
            return;
        default:
            if (state)
                SetCalcNumber(value, field->value);
            else
                SetCalcText(value, DropDownEntry(field, field->value));
            return;
    }
}

// Kinds that a formula may name without a part; ObjectReferenceValue must have a default part for
// each kind listed here.
bool HasDefaultPart(uint8_t kind) {
    return kind == kObjectTable || kind == kObjectTextFrame || kind == kObjectCheckBox || kind == kObjectDropDown ||
           kind == kObjectFormField3;
}

}  // namespace

DocObject* FindObjectNamed(const char* name, size_t length) {
    const Document* d = TheCalcState()->document;
    if (!d) return nullptr;
    for (int i = 0; i < d->objectCount; ++i) {
        DocObject* o = d->objectList[i];
        // A name may fill its whole array without a zero byte, hence strnlen. The lengths must
        // agree too, or a name that merely begins with the wanted text would match.
        if (strnlen(o->name, kObjectNameSize) == length && StrCmpNoCaseN(o->name, name, length) == 0) return o;
    }
    return nullptr;
}

// 0, with the value untouched, when the text is no cell name or the cell lies outside the table.
int CellReferenceValue(CalcValue* value, const char* reference, int keepText) {
    int row = 0, column = 0;
    if (!ParseCellName(reference, &row, &column)) return 0;
    return GetCellValue(value, row, column, keepText);
}

int GetCellValue(CalcValue* value, int row, int column, int keepText) {
    Table* table = ContextTable();
    // The row is checked before its cell count is read, since each row has its own number of
    // cells.
    if (!table || row < 0 || row >= table->rowCount || column < 0 || column >= table->rows[row].cellCount) return 0;
    const TableCell& cell = table->rows[row].firstCell[column];
    // An empty cell exists, so it answers 1 with an empty text, and no flow is fetched for it.
    if ((cell.flags & kCellKindMask) == kCellEmpty) {
        SetCalcText(value, "");
        return 1;
    }
    const CalcState* s = TheCalcState();
    TextFlow* flow = GetCellFlow(s->document, s->view, table, row, column, 0);
    CellTextToValue(flow ? flow->firstParagraph : nullptr, value, keepText);
    return 1;
}

void CellTextToValue(const Paragraph* paragraph, CalcValue* value, int keepText) {
    char text[kCalcTextLimit] = {};
    if (paragraph) GetParagraphPlainText(paragraph, text, sizeof text);
    // The text becomes a number only if it is made up of number characters and the caller did not
    // ask for text: 12 converts, 12 EUR stays text.
    if (keepText || !text[0] || !IsNumberCharacters(text))
        SetCalcText(value, text);
    else
        SetCalcNumber(value, NumberFromText(text));
}

double SumCellRange(int firstColumn, int firstRow, int lastColumn, int lastRow) {
    // The corners may come in either order: B3 to A1 covers the same cells as A1 to B3.
    if (lastColumn < firstColumn) std::swap(firstColumn, lastColumn);
    if (lastRow < firstRow) std::swap(firstRow, lastRow);
    double sum = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            CalcValue cell{};
            // Asking for text means cell.text is filled for every cell that is found, so a cell
            // reading 3 pcs adds 3. Positions outside the table are skipped, which lets a range
            // run over rows of different lengths.
            if (!GetCellValue(&cell, row, column, 1)) continue;
            sum += NumberFromText(cell.text);
        }
    }
    return sum;
}

void ObjectReferenceValue(CalcValue* value, const char* token) {
    const Document* d = TheCalcState()->document;
    const size_t length = std::strlen(token);
    DocObject* taken = nullptr;
    const char* part = "";
    for (int i = 0; d && i < d->objectCount && !taken; ++i) {
        DocObject* o = d->objectList[i];
        const size_t own = strnlen(o->name, kObjectNameSize);
        // Objects without a name are passed over, as a length of 0 would match the start of every
        // token.
        if (own == 0 || own > length || StrCmpNoCaseN(o->name, token, own) != 0) continue;
        if (own == length && HasDefaultPart(o->kind)) {
            taken = o;
            part = o->kind == kObjectTable ? "A1" : o->kind == kObjectTextFrame ? "T" : "S";
        } else if (own < length && token[own] == '.') {
            // The name must be followed by a point: for the token Box.S and an object Box, own is
            // 3, token[3] is the point and the part is S.
            taken = o;
            part = token + own + 1;
        }
    }
    if (!taken) {
        SetCalcError(kCalcNoSuchObject);
        return;
    }
    // A leading $ asks for a table cell's text as it stands; a leading # is only skipped.
    const bool keepText = *part == '$';
    if (*part == '$' || *part == '#') ++part;
    switch (taken->kind) {
        case kObjectTable: {
            CalcState* s = TheCalcState();
            // The previous context is put back even when the read fails, because later cell names
            // in the formula depend on it.
            DocObject* saved = s->tableContext;
            s->tableContext = taken;
            const int read = CellReferenceValue(value, part, keepText);
            s->tableContext = saved;
            if (!read) {
                SetCalcError(kCalcBadCell);
                return;
            }
            // Without $ a table cell ends up as a number: 12 EUR gives 12 and an empty cell gives
            // 0.
            if (!keepText && value->type == kCalcText) SetCalcNumber(value, NumberFromText(value->text));
            return;
        }
        case kObjectTextFrame:
            FrameValue(value, taken, part);
            return;
        case kObjectCheckBox:
        case kObjectDropDown:
        case kObjectFormField3:
            FormFieldValue(value, taken, part);
            return;
        default:
            return;
    }
}

// The result is a text even when the field holds digits; without a document or loaded text it is
// empty, and the answer is still 1.
int MergeFieldValue(CalcValue* value, int field) {
    const Document* d = TheCalcState()->document;
    const char* loaded = d ? LoadedMergeText(d, field) : nullptr;
    SetCalcText(value, loaded ? loaded : "");
    return 1;
}
