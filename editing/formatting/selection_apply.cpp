/*
 * Applies character and paragraph changes to whatever the view has selected. Single attributes are
 * first packed into a change request with the other fields unset, then take the same path as a
 * full request. Text ranges and cell blocks save an undo step before the records change, then
 * invalidate the layout where needed and request a sync; a character change at a caret only alters
 * the view's typing format. Restart positions are worked out before the change is applied. Cell
 * blocks are walked cell by cell, down into nested tables.
 */
#include "editing/formatting/selection_apply.h"

#include "document/apply/format_sync.h"
#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/selection_range.h"
#include "document/model/text_flow.h"
#include "editing/editing.h"
#include "editing/formatting/char_apply.h"
#include "editing/formatting/char_reading.h"
#include "editing/formatting/para_apply.h"
#include "layout/layout.h"
#include "tables/model/table.h"

namespace {

// Kinds of undo step. A cell block uses one kind for character and paragraph changes alike.
constexpr int kUndoCharFormat = 3;
constexpr int kUndoParaFormat = 5;
constexpr int kUndoTableCells = 70;
constexpr int kUndoDropInitial = 102;

Table* SelectedTable(const DocumentView* view) { return static_cast<Table*>(view->currentTable); }

// One field of a change request set to the attribute's value.
void SetAttribute(Document* document, CharFormat* change, int attribute, int value, int value2) {
    // Writes one attribute group and clears its bit in mixed, so that the group counts as set.
    // Both must change together: italic off leaves no bits in attributes, and only the cleared
    // mixed bit 2 tells it from italic left alone.
    auto group = [change](int g, uint16_t bits) {
        change->attributes = static_cast<uint16_t>((change->attributes & ~kAttributeGroupBits[g]) | bits);
        change->mixed &= static_cast<uint16_t>(~(1u << g));
    };
    switch (attribute) {
        case kCharAttrStyle:
            // A style replaces the whole request with its own record, so all groups count as set.
            // A style number out of range, or one with an invalid format, leaves the request unset
            // and changes nothing.
            if (value >= 0 && value < document->charStyles.count &&
                ValidCharFormat(document, document->charStyles.records[value].charFormat)) {
                *change = document->charFormats.records[document->charStyles.records[value].charFormat];
                change->mixed = 0;
            }
            break;
        case kCharAttrFont:
            change->font = static_cast<int16_t>(value);
            break;
        case kCharAttrSize:
            change->size = static_cast<int16_t>(value);
            break;
        case kCharAttrColour:
            change->colour = static_cast<int16_t>(value);
            break;
        case kCharAttrRaised:
            change->raisedSize = static_cast<uint8_t>(value);
            change->offset = static_cast<int8_t>(value2);
            break;
        case kCharAttrWeight:
            group(0, static_cast<uint16_t>(value & kAttrWeight));
            break;
        case kCharAttrUnderline:
            // The underline kind sits four bits up in the attribute word: value 1 becomes 0x10
            // before the mask cuts off what does not belong to the group.
            group(1, static_cast<uint16_t>((value << 4) & kAttrUnderline));
            break;
        case kCharAttrItalic:
            group(2, value ? kAttrItalic : 0);
            break;
        case kCharAttrStrikeOut:
            group(3, value ? kAttrStrikeOut : 0);
            break;
        case kCharAttrCapitals:
            group(4, value ? kAttrCapitals : 0);
            break;
        case kCharAttrSmallCaps:
            change->smallCaps = static_cast<uint8_t>(value);
            break;
        case kCharAttrMarked:
            group(5, value ? kAttrMarked : 0);
            break;
        case kCharAttrHyperlink:
            change->hyperlink = static_cast<int16_t>(value);
            break;
        case kCharAttrBackground:
            change->background = static_cast<int16_t>(value);
            break;
        case kCharAttrHidden:
            group(7, value ? kAttrHidden : 0);
            break;
        case kCharAttrBit14:
            group(8, value ? kAttrBit14 : 0);
            break;
        case kCharAttrLanguage:
            change->language = static_cast<uint8_t>(value);
            break;
        default:
            break;  // 4 and 5 change nothing
    }
}

// The typing format takes the fields the change sets; a reset sets them all.
void ChangeTypingFormat(DocumentView* view, const CharFormat* change) {
    // The style is carried over here, apart from the other fields, and only when the request names
    // one.
    if (change->style != kUnsetWord) view->charFormat.style = change->style;
    CopySetCharFields(change, &view->charFormat);
    // Typed text needs a definite format, so no group of the typing format may stay marked as
    // mixed.
    view->charFormat.mixed = 0;
    view->pendingFormat = 1;
}

// Loads the typing format from the text at the cursor. Without a paragraph or a format there, the
// old format stays and so does the stale mark, so a later call tries again.
void ReadTypingFormat(Document* document, DocumentView* view) {
    const TextPosition& cursor = view->cursor.position;
    if (!cursor.paragraph) return;
    const int index = CharFormatAtOffset(document, cursor.paragraph, cursor.offset);
    if (index < 0) return;
    view->charFormat = document->charFormats.records[index];
    view->charFormatStale = 0;
}

// Where the layout restarts after a paragraph change: the paragraph before
// the first one changed (NULL: the flow's start).
TextPosition RestartBefore(Paragraph* first) {
    // The first paragraph of a flow has no predecessor, so the result stays zeroed and callers
    // pass NULL for the restart.
    TextPosition restart{};
    if (first && first->previous) {
        restart.paragraph = first->previous;
        restart.ordinal = first->previous->ordinal;
    }
    return restart;
}

// Changes a whole flow: the zeroed end has a NULL paragraph, which makes the range run to the
// flow's end.
int ApplyParaFormatToFlow(DocumentView* view, TextFlow* flow, const ParaFormat* change,
                          const ParagraphChangeParts* parts) {
    TextPosition end{};
    const int applied = ApplyParaFormatToRange(flow->document, flow->firstParagraph, &end, change, parts);
    // Done even when the change failed, since paragraphs before the failing one may already have
    // their new format.
    InvalidateFlowLayout(flow, nullptr, 0);
    // Flows other than the main one are formatted right away instead of being left with an
    // invalidated layout.
    if ((flow->flags & kFlowKindMask) != kFlowMain) FormatFlowCompletely(flow, view);
    return applied;
}

// Applies the change to a block of cells, bounds inclusive. A failing cell makes the result 0 but
// does not stop the others, so a 0 can come with part of the block changed.
int ApplyParaFormatToCells(DocumentView* view, Table* table, int firstRow, int firstColumn, int lastRow, int lastColumn,
                           const ParaFormat* change, const ParagraphChangeParts* parts) {
    int result = 1;
    // The bounds are cut to the table: rows -1 to 5 of a table with three rows visit 0, 1 and 2.
    // Columns are cut for each row on its own, as rows can differ in cell count.
    for (int row = firstRow < 0 ? 0 : firstRow; row <= lastRow && row < table->rowCount; ++row) {
        const TableRow& record = table->rows[row];
        for (int column = firstColumn < 0 ? 0 : firstColumn; column <= lastColumn && column < record.cellCount;
             ++column) {
            TableCell* cell = &record.firstCell[column];
            const int kind = cell->flags & kCellKindMask;
            if (kind == kCellText && cell->flow && !ApplyParaFormatToFlow(view, cell->flow, change, parts)) result = 0;
            // A nested table is taken whole; 0x7FFF as last row and column is cut down by its own
            // counts.
            if (kind == kCellNestedTable && cell->nested &&
                !ApplyParaFormatToCells(view, cell->nested, 0, 0, 0x7FFF, 0x7FFF, change, parts))
                result = 0;
        }
    }
    return result;
}

int ApplyParaFormatToSelectedCells(DocumentView* view, const ParaFormat* change, const ParagraphChangeParts* parts) {
    Table* table = SelectedTable(view);
    // The undo step is saved first; if that fails, no cell is touched.
    if (!table || !SaveSelectedObjectsUndo(view, kUndoTableCells)) return 0;
    int32_t rows[2], columns[2];
    // The block may have been dragged in either direction; the loops need the lower row and column
    // first.
    GetOrderedCellBlock(view, rows, columns);
    return ApplyParaFormatToCells(view, table, rows[0], columns[0], rows[1], columns[1], change, parts);
}

}  // namespace

// Writes a range back into the view and keeps the direction in which it was selected. The view
// must still hold the old selection on entry, because the direction is read from it.
void RestoreSelection(DocumentView* view, const TextPosition* start, const TextPosition* end) {
    TextPosition first, last;
    GetSelectionRange(view, &first, &last);
    const TextPosition& anchor = view->anchor.position;
    // With the anchor at offset 9 and the cursor at 3 of one paragraph, the range starts at 3, so
    // the cursor is the early end. When both ends coincide the cursor also counts as early.
    const bool anchorFirst = view->selectionKind == kSelectionText && first.paragraph == anchor.paragraph &&
                             first.offset == anchor.offset &&
                             !(last.paragraph == anchor.paragraph && last.offset == anchor.offset);
    CursorState* early = anchorFirst ? &view->anchor : &view->cursor;
    CursorState* late = anchorFirst ? &view->cursor : &view->anchor;
    early->position = *start;
    late->position = *end;
    SkipCodesForward(&early->position);
    SkipCodesForward(&late->position);
    early->state = 0;  // to be located again
    late->state = 0;
}

// Applies a character change to text, cells or the typing format; mode is passed on to the range
// and cell changes. The request is not const: at a caret with a nonzero mode it is refilled before
// use. Returns 0 when an undo step or the change fails, and then neither the sync nor the
// document's changed mark is reached.
int ApplyCharFormatToSelection(TextFlow* flow, DocumentView* view, CharFormat* change, int mode) {
    Document* document = view->document;
    if (view->selectionKind == kSelectionText) {
        TextPosition start, end, restart;
        GetSelectionRange(view, &start, &end);
        // Taken while the text is still as it was laid out. Without a start position the zeroed
        // restart becomes NULL below.
        if (!ReflowStartPosition(flow, view, &restart, 0)) restart = TextPosition{};
        // A range that is exactly a drop initial changes the initial's own format, with an undo
        // kind of its own, and the selection needs no restoring.
        if (IsDropInitialRange(document, &start, &end)) {
            if (!BeginCharFormatUndo(view, kUndoDropInitial)) return 0;
            if (!ApplyCharFormatToDropInitial(document, start.paragraph, change)) return 0;
        } else {
            if (!BeginCharFormatUndo(view, kUndoCharFormat)) return 0;
            if (!ApplyCharFormatToRange(document, &start, &end, change, mode)) return 0;
            RestoreSelection(view, &start, &end);
        }
        InvalidateFlowLayout(flow, restart.paragraph ? &restart : nullptr, 0);
        RequestCharFormatSync(view);
    } else if (view->selectionKind == kSelectionCells) {
        Table* table = SelectedTable(view);
        if (!table || !SaveSelectedObjectsUndo(view, kUndoTableCells)) return 0;
        if (!ApplyCharFormatToCells(document, view, table, view->cellRow, view->cellColumn, view->cellEndRow,
                                    view->cellEndColumn, change, mode))
            return 0;
        RequestCharFormatSync(view);
    } else if (view->selectionKind == kSelectionCaret) {
        // A reset depends on the paragraph the cursor stands in, so the request is loaded from
        // there before the typing format takes it.
        if (mode && view->cursor.position.paragraph)
            LoadResetFormat(document, view->cursor.position.paragraph, mode, change);
        ChangeTypingFormat(view, change);
    }
    MarkDocumentChanged(document);
    return 1;
}

// Changes one attribute; value2 matters only for kCharAttrRaised, as the offset. An unknown
// attribute leaves the request unset.
int ApplyCharAttribute(TextFlow* flow, DocumentView* view, int attribute, int value, int value2) {
    Document* document = view->document;
    CharFormat change;
    InitCharFormatUnset(&change);
    SetAttribute(document, &change, attribute, value, value2);
    if (view->selectionKind != kSelectionCaret) {
        ApplyCharFormatToSelection(flow, view, &change, 0);
        return 1;
    }
    // The change sets only one field, so a stale typing format is read anew first; otherwise its
    // other fields would come from an earlier cursor place.
    if (view->charFormatStale) ReadTypingFormat(document, view);
    ChangeTypingFormat(view, &change);
    return 1;
}

// Applies a paragraph change to the selected cells or to the paragraphs the range touches. A caret
// counts as a range too, so its paragraph is changed. parts may be NULL.
int ApplyParaFormatToSelection(DocumentView* view, const ParaFormat* change, const ParagraphChangeParts* parts) {
    Document* document = view->document;
    TextFlow* flow = view->currentFlow;
    if (view->selectionKind == kSelectionCells) {
        if (!ApplyParaFormatToSelectedCells(view, change, parts)) return 0;
    } else {
        TextPosition first, end;
        GetSelectionRange(view, &first, &end);
        if (!flow || !first.paragraph) return 0;
        // Layout restarts one paragraph early, so the paragraph before the change is laid out
        // again along with it.
        const TextPosition restart = RestartBefore(first.paragraph);
        if (!BeginParaFormatUndo(flow, view, kUndoParaFormat)) return 0;
        const int applied = ApplyParaFormatToRange(document, first.paragraph, &end, change, parts);
        // Comes before the result is checked, because a failed change may have reached some
        // paragraphs.
        InvalidateFlowLayout(flow, restart.paragraph ? &restart : nullptr, 0);
        if (!applied) return 0;
    }
    RequestParaFormatSync(view);
    return 1;
}

// Gives the selection a paragraph style. The style and its format are checked before anything is
// saved or changed, and selected objects count as success without a change.
int ApplyParaStyle(Document* document, TextFlow* flow, DocumentView* view, int style) {
    if (style < 0 || style >= document->paraStyles.count) return 0;
    const int format = document->paraStyles.records[style].paraFormat;
    if (!ValidParaFormat(document, format)) return 0;
    if (view->selectionKind == kSelectionObjects) return 1;
    if (view->selectionKind == kSelectionCells) {
        // Every field of the style's format is set in this request.
        const ParaFormat whole = document->paraFormats.records[format];
        if (!ApplyParaFormatToSelectedCells(view, &whole, nullptr)) return 0;
        MarkDocumentChanged(document);
        return 1;
    }
    TextPosition first, end;
    GetSelectionRange(view, &first, &end);
    if (!first.paragraph) return 0;
    if (!BeginParaFormatUndo(flow, view, kUndoParaFormat)) return 0;
    const TextPosition restart = RestartBefore(first.paragraph);
    // The result can be passed over: it is 0 only for a style that does not exist, and the number
    // was checked above.
    ApplyParaStyleToRange(document, first.paragraph, &end, style);
    InvalidateFlowLayout(flow, restart.paragraph ? &restart : nullptr, 0);
    formatterState.editScroll = 1;
    // A paragraph format also names a default character format, so both kinds of display have to
    // follow a new style.
    RequestCharFormatSync(view);
    RequestParaFormatSync(view);
    MarkDocumentChanged(document);
    return 1;
}

int ApplyParaAttribute(DocumentView* view, int attribute, int value) {
    ParaFormat change;
    InitParaFormatChange(&change);
    switch (attribute) {
        case kParaAttrFlags:
            // Replaces the whole flags word, not single bits, and clears the alignment's mixed bit
            // so that the alignment in it counts as set.
            change.flags = static_cast<uint16_t>(value);
            change.mixed &= static_cast<uint8_t>(~kParaMixedAlign);
            break;
        case kParaAttrLeftIndent:
            change.leftIndent = static_cast<int16_t>(value);
            break;
        case kParaAttrFirstIndent:
            change.firstIndent = static_cast<int16_t>(value);
            break;
        case kParaAttrRightIndent:
            change.rightIndent = static_cast<int16_t>(value);
            break;
        case kParaAttrLineSpacing:
            change.lineSpacing = static_cast<uint16_t>(value);
            break;
        default:
            // An unknown attribute ends here, before an undo step is begun.
            return 0;
    }
    return ApplyParaFormatToSelection(view, &change, nullptr);
}
