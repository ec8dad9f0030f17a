/*
 * Makes a table from the selected text. The table is built in a hidden document, its cells are
 * filled with copies of pieces of the selection, and the hidden document's text then replaces that
 * selection in one undo step. With a separator, a paragraph becomes a row and its fields the
 * cells; with an empty separator, paragraphs fill the cells one after another across the rows. The
 * selection is read during filling, so it must stay unchanged until the replacement.
 */
#include "tables/interface/text_to_table.h"

#include <cstring>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/selection_range.h"
#include "document/model/text_flow.h"
#include "document/model/text_position.h"
#include "editing/clipboard/fragment_insertion.h"
#include "editing/text/hidden_document.h"
#include "editing/text/paragraph_chains.h"
#include "editing/text/paragraph_copy.h"
#include "layout/formatter/object_layout.h"
#include "tables/editing/selection_replacement.h"
#include "tables/interface/table_dialog_hooks.h"
#include "tables/interface/table_insertion.h"
#include "tables/interface/text_separators.h"
#include "tables/layout/cell_flows.h"
#include "tables/model/table.h"
#include "views/cursor/cursor_movement.h"

namespace {

// Undo type of the conversion.
constexpr int32_t kUndoTypeTextToTable = 134;
// Rows fit their text.
constexpr int16_t kNoMinimumRowHeight = 0;

// Leaves out the double quotes of the chain's plain text.
void StripQuotes(Paragraph* chain) {
    // The text is packed in place; kept does not run ahead of the reading offset, so unread bytes
    // are not overwritten. A quote goes only when it is a unit of its own, which leaves a byte of
    // equal value inside an inline code alone. The text "a"b shrinks from 4 bytes to 2.
    for (Paragraph* p = chain; p; p = p->next) {
        uint16_t kept = 0;
        for (uint16_t at = 0; at < p->length;) {
            const uint16_t next = NextUnitOffset(p->text, p->length, at);
            const uint16_t end = next > at ? next : static_cast<uint16_t>(at + 1);
            if (!(end == at + 1 && p->text[at] == '"'))
                for (uint16_t i = at; i < end; ++i) p->text[kept++] = p->text[i];
            at = end;
        }
        SetParagraphTextLength(p, kept);
    }
}

TextPosition Position(Paragraph* paragraph, uint16_t offset) {
    TextPosition at{};
    at.paragraph = paragraph;
    at.ordinal = paragraph->ordinal;
    at.offset = offset;
    return at;
}

}  // namespace

TextToTableSettings* TheTextToTableSettings() {
    // Starts with a tab and quotes off. The dialog changes this object directly, so the next
    // conversion begins with the last choice.
    static TextToTableSettings settings = {"\t", 0};
    return &settings;
}

int MoveTextIntoCell(TextFlow* cellFlow, TextFlow* sourceFlow, const TextPosition& start, const TextPosition& end,
                     int quotes) {
    // An empty field leaves the cell as it is and counts as done.
    if (end.offset <= start.offset && start.paragraph == end.paragraph) return 1;
    // A copy in the source document first, whose formats then move on.
    TextPosition from = start, to = end;
    // The extraction works on copies of the positions and leaves the start of the separate piece
    // in the first one.
    if (!ExtractSelectedChain(sourceFlow, &from, &to, 0)) return 0;
    Paragraph* piece = from.paragraph;
    Paragraph* last = nullptr;
    Paragraph* chain = CopyParagraphRange(cellFlow->document, sourceFlow->document, piece, nullptr, &last, 0);
    // The piece belongs to the source document and is freed there before the second copy is
    // checked, so a failure does not leave it behind.
    FreeParagraphChain(sourceFlow->document, piece);
    if (!chain) return 0;
    if (quotes) StripQuotes(chain);
    TextPosition at = Position(cellFlow->firstParagraph, 0), after{};
    return InsertParagraphChainAt(cellFlow, &at, &after, chain);
}

void FillCellsFromText(DocumentView* tableView, Table* table, const DocumentView* sourceView, const char* separator,
                       int quotes, int32_t rows, int32_t columns) {
    TextPosition start{}, end{};
    GetSelectionRange(sourceView, &start, &end);
    TextFlow* source = sourceView->currentFlow;
    Document* document = tableView->document;
    const bool paragraphMode = separator[0] == 0;
    const auto separatorLength = static_cast<uint16_t>(strlen(separator));
    Paragraph* paragraph = start.paragraph;
    uint16_t offset = start.offset;
    // Every paragraph starts a new row, or a new cell in paragraph mode.
    auto nextParagraph = [&] {
        // False means the selection is used up. A last paragraph entered at offset 0 is not
        // visited, which agrees with the row count of CountRowsAndColumns.
        if (paragraph == end.paragraph || !paragraph->next) return false;
        paragraph = paragraph->next;
        offset = 0;
        return !(paragraph == end.paragraph && end.offset == 0);
    };
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            const uint16_t stop = paragraph == end.paragraph ? end.offset : paragraph->length;
            // The paragraph is used up, so the remaining cells of a short row stay empty.
            if (!paragraphMode && offset >= stop) break;
            uint16_t pieceEnd = stop;
            if (!paragraphMode)
                pieceEnd = static_cast<uint16_t>(FindSeparator(paragraph, offset, stop, separator, quotes, 1));
            // FindSeparator gives the paragraph's length when nothing matches, which can lie
            // beyond the end of the selection.
            if (pieceEnd > stop) pieceEnd = stop;
            if (TextFlow* cell = GetCellFlow(document, tableView, table, row, column, 0))
                MoveTextIntoCell(cell, source, Position(paragraph, offset), Position(paragraph, pieceEnd), quotes);
            // Five paragraphs in two columns fill two rows and the first cell of a third.
            if (paragraphMode) {
                if (!nextParagraph()) return;
                continue;
            }
            // For "ab,cd" the first piece is 0 to 2, the next starts at 3 and ends at 5, and the
            // offset 6 then ends the row.
            offset = static_cast<uint16_t>(pieceEnd + separatorLength);
            if (paragraph == end.paragraph && offset >= end.offset) return;
        }
        if (!paragraphMode && !nextParagraph()) return;
    }
}

int TextToTable(DocumentView* view, const char* separator, int quotes, int32_t rows, int32_t columns) {
    if (!view->currentFlow || view->selectionKind != kSelectionText) return 0;
    DocumentView* aside = OpenDocumentHidden(nullptr, 0);
    if (!aside) return 0;
    int16_t line[4];
    // The line is measured in the view where the table will stand, since the hidden document has a
    // cursor line of its own.
    CursorLineRectangle(view->document, view, line);
    int done = 0;
    if (InsertTableParagraph(aside->document->mainFlow, aside, rows, columns, kNoMinimumRowHeight, line)) {
        // The insertion leaves the new table as the hidden view's current one.
        auto* table = static_cast<Table*>(aside->currentTable);
        FillCellsFromText(aside, table, view, separator, quotes, rows, columns);
        done = ReplaceSelectionWithText(view, aside->document, kUndoTypeTextToTable, kCopyDropEmptyLast);
    }
    // The hidden document is closed whether or not the replacement worked.
    CloseDocumentHidden(aside);
    if (!done) return 0;
    // The document is laid out again before the cursor moves, so that the move starts from the new
    // layout.
    ReformatDocument(view->document, view);
    CursorRight(view, 0);
    return 1;
}

int ConvertTextToTable(DocumentView* view) {
    TextToTableSettings* settings = TheTextToTableSettings();
    int32_t rows = 0, columns = 0;
    // Rows and columns come from the dialog for this one conversion, while separator and quotes
    // are kept.
    if (!AskTextToTable(view, settings->separator, &settings->quotes, &rows, &columns)) return 0;
    return TextToTable(view, settings->separator, settings->quotes, rows, columns);
}
