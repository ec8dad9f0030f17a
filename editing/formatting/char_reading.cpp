/*
 * Reports the character format shared by a range, a block of cells or the selection, marking the
 * fields that differ. The first piece fills the result, and later pieces are only compared with it
 * through MarkCharFormatDifferences, so a call with the first flag at 0 needs a result an earlier
 * call has filled. GetSelectionCharFormat chooses between the range walk, the cell walk and the
 * format at the cursor. The text is not modified, but looking up a format at an offset can intern
 * a new record.
 */
#include "editing/formatting/char_reading.h"

#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/selection_range.h"
#include "document/model/text_flow.h"
#include "editing/editing.h"
#include "editing/formatting/char_apply.h"
#include "layout/layout.h"
#include "tables/model/table.h"

bool IsDropInitialRange(const Document* document, const TextPosition* start, const TextPosition* end) {
    const Paragraph* p = start->paragraph;
    if (!p || end->paragraph != p || !ValidParaFormat(document, p->paraFormat)) return false;
    const int initial = document->paraFormats.records[p->paraFormat].dropInitial;
    // Index 0 counts as no initial here.
    if (initial <= 0 || initial >= document->dropCaps.count) return false;
    if (!(document->dropCaps.records[initial].flags & kDropInitialOn)) return false;
    uint16_t at = 0;
    while (at < p->length && static_cast<uint8_t>(p->text[at]) == kCodeAttribute)
        at = NextUnitOffset(p->text, p->length, at);
    // The start may lie anywhere in or before the leading codes, but the end must fall exactly
    // behind the first unit after them. With codes up to byte 8 and the next unit at 9, any start
    // from 0 to 8 with end 9 matches, and end 10 does not.
    if (start->offset > at || at >= p->length) return false;
    return end->offset == NextUnitOffset(p->text, p->length, at);
}

namespace {

// A code only updates the running format and raises the flag; the comparison waits for the next
// unit that shows it. An attribute switched on and off again with no text between therefore does
// not count as a difference, and a long run in one format is compared once.
void WalkParagraph(Document* document, Paragraph* p, uint16_t from, uint16_t to, CharFormat* running, CharFormat* out,
                   bool* changed) {
    uint16_t at = from;
    while (at < to && at < p->length) {
        char* unit = p->text + at;
        const size_t step = InlineUnitLength(unit, p->length - at);
        const auto first = static_cast<uint8_t>(unit[0]);
        const bool attribute = first == kCodeAttribute && step == kAttributeCodeLength;
        if (attribute) {
            ApplyAttributeCode(document, p, unit, running);
            *changed = true;
        } else if (first == kCodeField && step > 0 && FieldKind(unit) == kFieldSpellingMark) {
            // A spelling mark formats nothing; it is stepped over like a code.
        } else if (*changed) {
            MarkCharFormatDifferences(running, out);
            *changed = false;
        }
        at = NextUnitOffset(p->text, p->length, at);
    }
}

}  // namespace

void GetRangeCharFormat(Document* document, const TextPosition* start, const TextPosition* end, CharFormat* out,
                        int fromStart) {
    if (!start->paragraph) return;
    if (IsDropInitialRange(document, start, end)) {
        const ParagraphBaseFormat& initial =
            document->dropCaps.records[document->paraFormats.records[start->paragraph->paraFormat].dropInitial];
        if (ValidCharFormat(document, initial.charFormat)) {
            *out = document->charFormats.records[initial.charFormat];
            out->mixed = 0;
        }
        return;
    }
    const int startFormat = CharFormatAtOffset(document, start->paragraph, start->offset);
    // A failed lookup falls back to record 0, so reading goes on with some format rather than
    // none.
    CharFormat running = document->charFormats.records[startFormat < 0 ? 0 : startFormat];
    // When adding to an existing result, the first character has to be compared even if no code
    // precedes it.
    bool changed = !fromStart;
    if (fromStart) {
        *out = running;
        out->mixed = 0;
    }
    // An end without a paragraph never matches, so the walk runs to the end of the chain; the cell
    // walk uses this to read whole flows.
    for (Paragraph* p = start->paragraph; p; p = p->next) {
        const bool last = p == end->paragraph;
        const uint16_t from = p == start->paragraph ? start->offset : 0;
        if (p != start->paragraph) {
            // Codes do not carry over into the next paragraph, which starts again from its own
            // default.
            running = document->charFormats.records[DefaultCharFormatOf(document, p)];
            changed = true;
        }
        WalkParagraph(document, p, from, last ? end->offset : p->length, &running, out, &changed);
        // Leaves before the paragraph end is compared, since the range stops inside this paragraph
        // or at its end.
        if (last) break;
        // A paragraph end shows the format in force there, as a character does.
        if (changed) {
            MarkCharFormatDifferences(&running, out);
            changed = false;
        }
    }
}

// Both bounds are inclusive and must already be in ascending order. If no cell contributes, the
// result is left untouched.
void GetCellBlockCharFormat(Document* document, Table* table, const int rows[2], const int columns[2], CharFormat* out,
                            int first) {
    bool initialise = first != 0;
    for (int row = rows[0]; row <= rows[1] && row < table->rowCount; ++row) {
        const TableRow& record = table->rows[row];
        for (int column = columns[0]; column <= columns[1] && column < record.cellCount; ++column) {
            const TableCell& cell = record.firstCell[column];
            const int kind = cell.flags & kCellKindMask;
            if (kind == kCellText && cell.flow && cell.flow->firstParagraph) {
                TextPosition start{}, end{};
                start.paragraph = cell.flow->firstParagraph;
                // Only the first cell that contributes fills the result; the flag is then dropped
                // so that later cells are compared with it.
                GetRangeCharFormat(document, &start, &end, out, initialise);
                initialise = false;
            } else if (kind == kCellNestedTable && cell.nested) {
                // Stands for the whole nested table, because the loops also stop at its row and
                // cell counts.
                const int all[2] = {0, 0x7FFF};
                GetCellBlockCharFormat(document, cell.nested, all, all, out, initialise);
                initialise = false;
            } else if (kind == kCellEmpty) {
                // An empty cell shows the default format of its paragraph format.
                const int format = ValidParaFormat(document, cell.paraFormat) ? cell.paraFormat : 0;
                const int chars = document->paraFormats.records[format].charFormat;
                const CharFormat& own = document->charFormats.records[ValidCharFormat(document, chars) ? chars : 0];
                if (initialise) {
                    *out = own;
                    out->mixed = 0;
                } else {
                    MarkCharFormatDifferences(&own, out);
                }
                initialise = false;
            }
        }
    }
}

int GetSelectionCharFormat(Document* document, DocumentView* view, CharFormat* out) {
    if (view->selectionKind == kSelectionText) {
        TextPosition start, end;
        GetSelectionRange(view, &start, &end);
        if (!start.paragraph) return 0;
        GetRangeCharFormat(document, &start, &end, out, 1);
        return 1;
    }
    if (view->selectionKind == kSelectionCells) {
        auto* table = static_cast<Table*>(view->currentTable);
        if (!table) return 0;
        int32_t rows[2], columns[2];
        GetOrderedCellBlock(view, rows, columns);
        GetCellBlockCharFormat(document, table, rows, columns, out, 1);
        return 1;
    }
    // With neither text nor cells selected, the format at the cursor is reported. A return of 0
    // leaves the output unwritten.
    const TextPosition& cursor = view->cursor.position;
    if (!cursor.paragraph) return 0;
    const int index = CharFormatAtOffset(document, cursor.paragraph, cursor.offset);
    if (index < 0) return 0;
    *out = document->charFormats.records[index];
    out->mixed = 0;
    return 1;
}
