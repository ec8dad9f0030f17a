/*
 * Moves column and page breaks to where the paragraph keep rules allow them, and balances the
 * columns of a region. When a row does not fit, the break is moved back to an earlier row, which
 * is marked in its paragraph's keep word. Once enough rows stand in the new column,
 * CheckKeepTogether looks for that mark, clears it and lays the text out again from the row above,
 * so that rows can return to the column before if they now fit. All of this works on the global
 * formatter state, where saved is the start of the current row and live the place reached.
 * Balancing repeats the layout of a region with growing column heights until its text fits.
 */
#include "layout/formatter/keep_rules.h"

#include <algorithm>

#include "document/formats/column_layout.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/formatter_state.h"
#include "layout/formatter/line_breaking.h"
#include "layout/formatter/page_breaking.h"

namespace {

// Combines kInvalidatePosition with kInvalidateKeepViews. The formatter has to stand on the
// restart as soon as the call returns, because the loops below go on from the live position at
// once.
constexpr uint32_t kRestartKeepingViews = 0x8001;
constexpr int kMaxBalanceAttempts = 50;

// The last paragraph of the list, which has no successor, has no keep rules.
uint16_t FormatFlags(const Document* d, const Paragraph* p) {
    if (!p->next) return 0;
    return d->paraFormats.records[ValidParaFormat(d, p->paraFormat) ? p->paraFormat : 0].flags;
}

bool KeptTogether(const Document* d, const Paragraph* p) {
    return (FormatFlags(d, p) & kParaKeepTogether) || (p->rowCount & kRowCountShort);
}

// Line index of the start of the row `rows` rows above the row at `line`.
int RowStartAbove(const Paragraph* p, int line, int rows) {
    while (rows-- > 0 && line > 0) {
        --line;
        while (line > 0 && !(p->lines[line].flags & kLineRowStart)) --line;
    }
    return line;
}

int LastRowStart(const Paragraph* p) { return p->lineCount ? RowStartAbove(p, p->lineCount, 1) : 0; }

int RowNumber(const Paragraph* p, int line) {
    int rows = 0;
    for (int i = 1; i <= line && i < p->lineCount; ++i) rows += (p->lines[i].flags & kLineRowStart) != 0;
    return rows;
}

void SetPosition(TextPosition* position, Paragraph* p, int line) {
    *position = TextPosition{};
    position->paragraph = p;
    position->ordinal = p->ordinal;
    // A line behind the last record has no text offset to copy; the position then keeps offset 0
    // but still takes the line index.
    if (line < p->lineCount) {
        position->offset = p->lines[line].textOffset;
        position->charFormat = p->lines[line].charFormat;
    }
    position->lineIndex = static_cast<uint16_t>(line);
}

// The line that starts row `row` (from 0) of the paragraph; -1 when it has fewer rows.
int RowStartLine(const Paragraph* p, int row) {
    for (int i = 0; i < p->lineCount; ++i) {
        if ((p->lines[i].flags & kLineRowStart) && row-- == 0) return i;
    }
    return -1;
}

bool LineInCurrentPlace(const LineRecord& line) {
    return LinePage(line) == formatterState.pageIndex && LineColumn(line) == formatterState.columnIndex;
}

// The start of the row above the position: in its paragraph or the last row
// of the paragraph before; false when there is none.
bool RowAbove(TextPosition* position) {
    Paragraph* p = position->paragraph;
    if (position->lineIndex > 0) {
        SetPosition(position, p, RowStartAbove(p, position->lineIndex, 1));
        return true;
    }
    p = p->previous;
    if (!p || p->lineCount == 0) return false;
    SetPosition(position, p, LastRowStart(p));
    return true;
}

bool InCurrentPlace(const TextPosition* position) {
    const Paragraph* p = position->paragraph;
    // A position behind the last record has no place yet, so callers leave such a position alone.
    if (position->lineIndex >= p->lineCount) return false;
    const LineRecord& line = p->lines[position->lineIndex];
    return LinePage(line) == formatterState.pageIndex && LineColumn(line) == formatterState.columnIndex;
}

}  // namespace

// Tells whether the position is the first row of the current column. The start of the text, with
// no row above, counts as such too.
int RowStartsElsewhere(TextFlow*, const TextPosition* position) {
    Paragraph* p = position->paragraph;
    int line = position->lineIndex;
    if (line == 0) {
        p = p->previous;
        if (!p || p->lineCount == 0) return 1;
        line = LastRowStart(p);
    } else {
        line = RowStartAbove(p, line, 1);
    }
    const LineRecord& r = p->lines[line];
    return LinePage(r) != formatterState.pageIndex || LineColumn(r) != formatterState.columnIndex;
}

// Moves a proposed break back to the nearest row the keep rules allow: first within the paragraph,
// then through earlier paragraphs kept with the next. Returns 0 with the position untouched when
// the break may stay.
int FindKeepBreak(TextFlow* flow, TextPosition* position) {
    const Document* d = flow->document;
    Paragraph* p = position->paragraph;
    if (!p) return 0;
    int line = position->lineIndex;
    bool moved = false;
    const uint16_t flags = FormatFlags(d, p);
    if (line > 0) {
        const int row = RowNumber(p, line);
        const bool lastRow = line < p->lineCount && (p->lines[line].flags & kLineLastRow);
        if (KeptTogether(d, p)) {
            line = 0;
            moved = true;
        } else if (flags & kParaWidowControl) {
            // Widow control leaves no single row on either side. Of five rows, a break before the
            // last moves up one so that two rows go on together; a break after the first moves to
            // the start of the paragraph.
            if (lastRow || row == 1) {
                line = RowStartAbove(p, line, 1);
                moved = true;
            }
        }
    }
    // A break at the start of a paragraph would part it from a previous one that is kept with it,
    // so at least the last row of that one goes along. If it is kept together it goes whole, and
    // the paragraph before it is then tested in the same way.
    while (line == 0 && p->previous && (FormatFlags(d, p->previous) & kParaKeepWithNext) &&
           p->previous->lineCount > 0) {
        p = p->previous;
        line = LastRowStart(p);
        moved = true;
        if (KeptTogether(d, p)) {
            line = 0;
            continue;
        }
        if (FormatFlags(d, p) & kParaWidowControl) {
            // Two rows move instead of one. In a paragraph of three rows that would leave one
            // behind, so it moves from its first line.
            line = RowStartAbove(p, line, 1);
            if (RowNumber(p, line) == 1) line = 0;
        }
        break;
    }
    if (!moved) return 0;
    SetPosition(position, p, line);
    return 1;
}

int AdjustBreakForKeepRules(TextFlow* flow) {
    FormatterState& f = formatterState;
    TextPosition position = f.saved.position;
    // The new break must lie in the current column with at least one row above it there. Otherwise
    // the whole column would move on and the same rows would meet the same break in the next one.
    if (position.paragraph && FindKeepBreak(flow, &position) && InCurrentPlace(&position) &&
        !RowStartsElsewhere(flow, &position)) {
        Paragraph* p = position.paragraph;
        // Leaves the mark that FindKeepStart looks for later: a flag when the paragraph moves
        // whole, else the row number counted from 1, so row index 3 is stored as 4 and 0 means no
        // mark.
        if (position.lineIndex == 0)
            p->rowCount |= kRowCountMovesWhole;
        else
            p->rowCount =
                static_cast<uint16_t>((p->rowCount & ~kRowCountRowMask) | (RowNumber(p, position.lineIndex) + 1));
        InvalidateFlowLayout(flow, &position, kRestartKeepingViews);
        // The formatter now stands on the moved break, and the row start has to follow, since the
        // text goes on from saved after the break.
        f.saved = f.live;
    }
    f.keepCheckPending = 0;
    return 1;
}

// Searches backwards from the position for the row at which a keep rule last broke the text, as
// long as each paragraph passed begins in the current column.
int FindKeepStart(TextFlow*, TextPosition* position) {
    const int32_t counted = formatterState.saved.rowCounter;
    for (Paragraph* p = position->paragraph; p; p = p->previous) {
        const int recorded = p->rowCount & kRowCountRowMask;
        const bool first = p == position->paragraph;
        // In the paragraph being laid out a recorded row counts only once it has been reached: a
        // record of 4 is ignored while 3 rows are counted. Paragraphs before it are complete, so
        // there any record counts.
        if ((p->rowCount & kRowCountMovesWhole) || (recorded != 0 && (!first || recorded <= counted))) {
            const int line = (p->rowCount & kRowCountMovesWhole) ? 0 : RowStartLine(p, recorded - 1);
            if (line < 0) return 0;
            SetPosition(position, p, line);
            return 1;
        }
        if (p->lineCount == 0 || !LineInCurrentPlace(p->lines[0])) return 0;
    }
    return 0;
}

// Lays the text out again without the keep mark, starting at the row above the position, until the
// formatter is back at the given paragraph and row count. Returns whether text is left to lay out,
// or 0 on failure.
int RelayoutFromPosition(TextFlow* flow, DocumentView* view, const TextPosition* position, int32_t ordinal,
                         int32_t rowCounter) {
    FormatterState& f = formatterState;
    if (!InCurrentPlace(position)) return f.live.position.paragraph != nullptr;
    Paragraph* p = position->paragraph;
    // The mark has to go before the new layout, or the rows would be held to the old break; the
    // keep rules can set it again.
    if (position->lineIndex > 0)
        p->rowCount &= static_cast<uint16_t>(~kRowCountRowMask);
    else
        p->rowCount &= static_cast<uint16_t>(~kRowCountMovesWhole);
    TextPosition above = *position;
    // If the row above stands in the same column, the position does not begin that column and
    // there is no earlier place for the rows to return to.
    if (!RowAbove(&above) || InCurrentPlace(&above)) return f.live.position.paragraph != nullptr;
    if (InvalidateFlowLayout(flow, &above, kRestartKeepingViews) != 1) return 0;
    while (f.flow == flow && f.live.position.paragraph) {
        const TextPosition& at = f.live.position;
        if (at.ordinal > ordinal || (at.ordinal == ordinal && f.live.rowCounter >= rowCounter)) break;
        Paragraph* current = at.paragraph;
        const int result = FormatParagraph(flow, view, true);
        if (result == 2) return 0;
        if (result == 1) break;
        if (f.breakFlags & kBreakOverflow) {
            if (BreakColumnOrPage(view, flow, current, f.breakFlags & kBreakKeep) != 0) continue;
            f.breakFlags = 0;
            f.overflow = 1;
        }
        if (f.breakFlags && !ApplyParagraphBreaks(flow, view)) break;
    }
    return f.live.position.paragraph != nullptr;
}

int KeepParagraphsTogether(TextFlow* flow, DocumentView* view) {
    FormatterState& f = formatterState;
    TextPosition start = f.saved.position;
    // These are read before the new layout, which moves saved on. saved counts the rows before the
    // current one, so 1 is added to include the row just finished.
    const int32_t ordinal = f.saved.position.ordinal, rows = f.saved.rowCounter + 1;
    int result = 0;
    if (start.paragraph && FindKeepStart(flow, &start) && InCurrentPlace(&start))
        result = RelayoutFromPosition(flow, view, &start, ordinal, rows);
    f.keepCheckPending = 0;
    return result;
}

// Uses only the row recorded in the current paragraph. With a row count of 0 as the goal, the
// layout stops as soon as it enters the paragraph that is live now.
int KeepRelayoutFromStart(TextFlow* flow, DocumentView* view) {
    FormatterState& f = formatterState;
    Paragraph* p = f.saved.position.paragraph;
    const int recorded = p ? p->rowCount & kRowCountRowMask : 0;
    if (recorded == 0) return 0;
    const int line = RowStartLine(p, recorded - 1);
    if (line < 0) return 0;
    TextPosition start;
    SetPosition(&start, p, line);
    return RelayoutFromPosition(flow, view, &start, f.live.position.ordinal, 0);
}

// Decides after a row whether enough of the paragraph stands here to try moving it back. A live
// line index of 0 means that the row ended its paragraph, and rows is the number of rows before
// it, so rows == 2 is met at the third row.
int CheckKeepTogether(DocumentView* view, TextFlow* flow, uint16_t formatFlags) {
    FormatterState& f = formatterState;
    const int32_t rows = f.saved.rowCounter;
    const bool together = (formatFlags & kParaKeepTogether) != 0;
    const bool widows = (formatFlags & kParaWidowControl) != 0;
    if (f.live.position.lineIndex == 0) {
        f.keepCheckPending = 0;
        // Paragraphs of one row, of up to three rows with widow control, or kept together can only
        // be judged as a whole, so they are tried at their end.
        if (rows == 0 || (rows < 3 && widows) || together)
            KeepParagraphsTogether(flow, view);
        else if (widows)
            KeepRelayoutFromStart(flow, view);
    } else if (!together) {
        // Within a paragraph that may be split, the first row is enough for a try; with widow
        // control the third row is awaited. A paragraph kept together waits for its end.
        if (widows) {
            if (rows == 2) KeepParagraphsTogether(flow, view);
        } else if (rows == 0) {
            KeepParagraphsTogether(flow, view);
        } else {
            f.keepCheckPending = 0;
        }
    }
    return 1;
}

int BalanceAtPageEnd(DocumentView* view, TextFlow* flow) {
    FormatterState& f = formatterState;
    if (f.columnBottom >= f.pageTextBottom) {
        // The region fills the rest of the page: its columns end at the page bottom.
        PageRecord& block = flow->pageRecords[f.pageIndex];
        block.balancedLayout = static_cast<int16_t>(f.saved.columnLayout);
        block.balancedHeight = static_cast<int16_t>(f.columnBottom - f.columnTop);
        return 0;
    }
    // The region ends above the page bottom at a height balanced for less
    // text: the rest goes on in columns below it down to the page bottom,
    // and then the region is balanced again on this page.
    const int32_t regionTop = f.columnTop;
    // The row that did not fit begins again from its start, now as the first row of the columns
    // below.
    RestoreRowStart(flow);
    // The old bottom becomes the new top, so it has to be read before the bottom is replaced.
    f.columnTop = f.columnBottom;
    f.columnBottom = f.pageTextBottom;
    f.columnIndex = 0;
    ComputeColumnBounds();
    SetFormatterY(f.columnTop);
    while (f.live.position.paragraph) {
        if (FormatParagraph(flow, view, true) != 0) return 0;
        if (f.breakFlags & kBreakOverflow) {
            // An overflow in the last column means that the page is full, which ends the extra
            // layout.
            if (f.columnIndex + 1 >= f.columnCount) break;
            f.columnIndex++;
            RestoreRowStart(flow);
            SetFormatterY(f.columnTop);
            ComputeColumnBounds();
            continue;
        }
        if (f.breakFlags & kBreakEndsRegion) break;
        f.breakFlags = 0;
    }
    // BalanceColumns takes columnTop as the top of the region, so it has to be the original top
    // again and not that of the columns added below.
    f.columnTop = regionTop;
    const bool balanced = BalanceColumns(view, flow) == 0;
    // Read after balancing, because the last attempt has laid the region out again and left the
    // break that ended it.
    const int32_t pageBreaks = f.breakFlags & (kBreakPage | kBreakSection);
    if (balanced && !pageBreaks) {
        if (f.breakFlags & kBreakRegion) StartColumnRegion(flow);
        f.breakFlags = 0;
        return 1;
    }
    // A page or section break after the region leaves from the paragraph
    // after it; a region that cannot be balanced on this page goes on from
    // the row that did not fit.
    if (pageBreaks) f.saved = f.live;
    f.breakFlags = 0;
    AdvanceToNextPage(view, flow, pageBreaks);
    return 1;
}

// Finds a column height at which the region's text on this page fits its columns, by laying it out
// repeatedly. Returns 0 with the formatter below the region when it fits, and 1 when there is
// nothing to balance or no height works.
int BalanceColumns(DocumentView* view, TextFlow* flow) {
    FormatterState& f = formatterState;
    Document* d = flow->document;
    const int layoutIndex = f.saved.columnLayout;
    if (layoutIndex <= 0 || layoutIndex >= d->columnLayouts.count) return 1;
    // The region's first row on this page and the rows laid out since.
    const PageRecord& block = flow->pageRecords[f.pageIndex];
    Paragraph* start = block.firstPosition.paragraph;
    int startLine = block.firstPosition.lineIndex;
    // The page may begin with text of another region; then the region starts at the first line of
    // its first paragraph here.
    while (start && start->columnLayout != layoutIndex) {
        start = start->next;
        startLine = 0;
    }
    if (!start) return 1;
    const int32_t regionTop = f.columnTop;
    int rows = 0;
    int32_t sum = 0, firstAdvance = 0;
    for (Paragraph* p = start; p && p->columnLayout == layoutIndex && p->next; p = p->next) {
        for (int i = p == start ? startLine : 0; i < p->lineCount; ++i) {
            const LineRecord& r = p->lines[i];
            if (!(r.flags & kLineRowStart) || LinePage(r) != f.pageIndex) continue;
            if (rows++ == 0) firstAdvance = r.rowAdvance;
            sum += r.rowAdvance;
        }
    }
    if (rows == 0) return 1;
    // The first guess is the average height, never below the first row. Ten rows of 12 in three
    // columns give 40; two rows are divided by 2 and not 3, giving 12.
    int32_t target = std::max(firstAdvance, sum / std::min(rows, f.columnCount));
    TextPosition from;
    SetPosition(&from, start, startLine);
    // Laying the region out again overwrites the live state, so the column layout reached behind
    // the region is kept to be put back at the end.
    const RowState ending = f.live;
    for (int attempt = 0; attempt < kMaxBalanceAttempts; ++attempt) {
        const int32_t bottom = std::min(f.pageTextBottom, regionTop + target);
        PageRecord& page = flow->pageRecords[f.pageIndex];
        page.balancedLayout = static_cast<int16_t>(layoutIndex);
        page.balancedHeight = static_cast<int16_t>(bottom - regionTop);
        flow->restartPosition.ordinal = 0x7FFF;
        if (InvalidateFlowLayout(flow, &from, kRestartKeepingViews) != 1) return 1;
        f.columnTop = regionTop;
        ComputeColumnGeometry(flow);
        ComputeColumnBounds();
        int32_t lowest = regionTop;
        int32_t overflowBottom = -1;
        for (;;) {
            if (!f.live.position.paragraph) break;
            if (FormatParagraph(flow, view, true) != 0) return 1;
            if (f.breakFlags & kBreakOverflow) {
                // While columns remain, the row that did not fit goes on in the next one. Only an
                // overflow in the last column makes the height too small.
                if (AdvanceToNextColumn(flow, kBreakColumn)) continue;
                overflowBottom = f.rowBottom;
                break;
            }
            // Columns can end at different heights, and the text after the region has to start
            // below the lowest end, not that of the last column.
            lowest = std::max(lowest, FormatterY());
            if (f.breakFlags & kBreakEndsRegion) break;
            f.breakFlags = 0;
        }
        if (overflowBottom < 0) {
            SetFormatterY(lowest);
            f.live.columnLayout = ending.columnLayout;
            f.columnIndex = 0;
            return 0;
        }
        // The columns already reach the page bottom, so a greater height cannot help.
        if (f.columnBottom >= f.pageTextBottom) return 1;
        // Grows just enough for the row that did not fit: with the region at 100 and a height of
        // 40, a row ending at 148 makes it 48. If that row ends exactly at the column bottom, the
        // height would stay the same and the attempt repeat, so the rest of the page is taken.
        target = overflowBottom == f.columnBottom ? f.pageTextBottom - regionTop : overflowBottom - regionTop;
    }
    return 1;
}
