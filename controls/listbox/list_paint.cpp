/*
 * Draws a list box and holds the settings that affect its look: colours, grid lines and tab stops.
 * PaintList picks one row painter by style, for icon cells, owner-drawn rows or text. In a
 * single-column list the painter hands back the y below its last row, and the rest of the clip box
 * is filled from there. Border, focus mark, bars and the corner between them follow, so they lie
 * on top of the rows. The colour and line setters invalidate the inner area, leaving the drawing
 * to a later paint.
 */
#include <cstring>
#include <initializer_list>

#include "base/memory/pool.h"
#include "controls/core/control_messages.h"
#include "controls/drawing/control_drawing.h"
#include "controls/listbox/list_box_core.h"
#include "controls/listbox/list_tree.h"
#include "dialogs/dialogs.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"
#include "platform/windows/display_kind.h"
#include "platform/windows/window_utils.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {
constexpr uint32_t kDisabledTextColour = 0xC0C0C0;
// The opaque flag makes each text call fill its own rectangle with the background colour, so text
// rows need no separate erase. The clipped flag keeps long text inside that rectangle.
constexpr uint32_t kRowTextFlags = ETO_OPAQUE | ETO_CLIPPED;

bool IsDisabled(const ListBoxCore* list) { return IsCoreDisabled(&list->head); }

uint32_t RowTextColour(const ListBoxCore* list) {
    // A flag marks the colour as set because no value could do so: 0 is black, a valid choice.
    return (list->colourFlags & kListTextColourSet) ? list->textColour : SysColour(COLOR_WINDOWTEXT);
}

// Background of a row that is not drawn selected; the parity counts in the
// whole long list. Even rows of a list with only the alternate colour set
// keep the window colour (its unset background is no colour at all).
uint32_t RowBackColour(const ListBoxCore* list, int32_t row) {
    // Tested before the plain background, so an odd row gets the alternate colour even if both are
    // set. With windowStart 101, row 2 counts as 103 and is odd.
    if ((list->colourFlags & kListAltBackColourSet) && ((list->windowStart + row) & 1)) return list->altBackColour;
    if (list->colourFlags & kListBackColourSet) return list->backColour;
    return SysColour(COLOR_WINDOW);
}

// Whether a row is drawn selected; in the extended style the selection row
// always carries its flag.
bool IsRowSelected(ListBoxCore* list, int32_t row, ListItem* item) {
    if (!HasListStyle(list, kListMultiSelect)) return row == list->selection;
    if (!item) return false;
    if (HasListStyle(list, kListExtended) && row == list->selection) item->selected = 1;
    return item->selected != 0;
}

// Walks the rows that meet the clip box: top to bottom, then into the next
// column of a multi-column list. Returns the y below the last row visited.
template <class DrawRow>
int32_t ForEachPaintedRow(const ListBoxCore* list, const RECT& clip, int32_t rows, DrawRow draw) {
    // The row height must be above zero, since it is a divisor below; PaintList makes sure of that
    // before any painter runs.
    const int32_t h = list->itemHeight;
    const bool multi = HasListStyle(list, kListMultiColumn);
    int32_t y = list->inner.top, colX = 0;
    for (int32_t i = list->topIndex; i < rows; i++) {
        if (y >= clip.bottom) {
            if (!multi) break;
            // The rest of this column lies below the clip box: on to the next one.
            int32_t perColumn = InnerHeight(list) / h;
            int32_t inColumn = perColumn > 0 ? (y - list->inner.top) / h : 0;
            // Jumps to the last row of this column, so the loop's own step reaches the first row
            // of the next. With five rows to a column and y at the third, inColumn is 2 and i
            // grows by 2.
            i += perColumn - inColumn - 1;
            y = list->inner.top;
            colX += list->columnWidth;
            if (colX >= InnerWidth(list) || list->columnWidth <= 0) break;
            continue;
        }
        // Rows above the clip box aren't drawn, but y still moves on, so the first visible row
        // lands in its right place.
        if (y + h > clip.top) draw(i, y, colX);
        y += h;
        if (y >= list->inner.bottom) {
            if (!multi) break;
            y = list->inner.top;
            colX += list->columnWidth;
            // Stops once the columns have passed the right edge. Without the width test, a column
            // width of zero would draw the same column over and over until the rows ran out.
            if (colX >= InnerWidth(list) || list->columnWidth <= 0) break;
        }
    }
    return y;
}

void PaintIconCells(ListBoxCore* list, DrawingContext* context, const RECT& clip, int32_t rows, int32_t* lastY) {
    const int32_t h = list->itemHeight;
    RECT cell{list->inner.left, list->inner.top, list->inner.right, list->inner.top + h};
    for (int32_t i = list->topIndex; i < rows && cell.top < list->inner.bottom; i++) {
        if (cell.top >= clip.bottom) break;
        ListItem* item = ListItemAtRow(list, i);
        // A missing item ends the walk, and its cell counts as free space because lastY is then
        // the top of that cell.
        if (!item) break;
        bool selected = i == list->selection && cell.bottom > clip.top;
        RECT text = cell;
        DrawTreeRowOutline(list, item, selected, context, &cell, &text);
        // Sideways scrolling is applied to a copy. Moving cell itself would add the offset again
        // for each row.
        RECT shown = cell;
        OffsetRect(&shown, -list->hOffset, 0);
        DrawIconCell(context, &shown, selected, 0, !DisplayIs(kDisplayClassic), HasListStyle(list, kListIconCells), 1,
                     ListCellIcon(ListItemData(item)));
        OffsetRect(&cell, 0, h);
    }
    *lastY = cell.top;
}

// Fills in what is the same for all rows; the caller sets index, state and rectangle row by row.
// The font and colours set here aren't put back, because PaintList restores the whole context at
// the end.
void PrepareDrawItemRecord(ControlHost* host, ListBoxCore* list, DrawingContext* context, DrawItemRecord* record) {
    *record = DrawItemRecord{};
    record->controlKind = 2;
    record->controlId = static_cast<uint32_t>(list->head.controlId);
    record->action = 1;
    record->window = host->window;
    record->context = context;
    SetContextTextColour(context, RowTextColour(list));
    SetContextBackColour(context, SysColour(COLOR_WINDOW));
    if (list->font) SetCurrentFont(context, list->font);
}

int32_t PaintOwnerDrawnRows(ControlHost* host, ListBoxCore* list, DrawingContext* context, const RECT& clip,
                            int32_t rows) {
    DrawItemRecord record;
    PrepareDrawItemRecord(host, list, context, &record);
    const bool multi = HasListStyle(list, kListMultiColumn);
    return ForEachPaintedRow(list, clip, rows, [&](int32_t i, int32_t y, int32_t colX) {
        int32_t index = RowToItem(list, i);
        // An index outside the list leaves item null. The owner is still asked to draw that row,
        // but no outline is drawn for it.
        ListItem* item = index >= 0 && index < list->itemCount ? list->items[index] : nullptr;
        RECT r{list->inner.left, y, list->inner.right, y + list->itemHeight};
        if (multi) r = RECT{list->inner.left + colX, y, list->inner.left + colX + list->columnWidth, r.bottom};
        OffsetRect(&r, -list->hOffset, 0);
        // The bits follow the usual owner-draw states: 1 selected, 4 disabled, 0x10 focus. In a
        // multiple-selection list the selection field marks the current row, so it gives the focus
        // bit; a selected current row in a disabled list has 0x15.
        uint32_t state = IsRowSelected(list, i, item) ? 1 : 0;
        if (HasListStyle(list, kListMultiSelect) && i == list->selection) state |= 0x10;
        if (IsDisabled(list)) state |= 4;
        if (item) DrawTreeRowOutline(list, item, state & 1, context, &r, &r);
        record.itemIndex = static_cast<uint32_t>(index);
        record.state = state;
        record.rect = r;
        // Saved for each row because clip rectangles can only be narrowed by intersecting. Without
        // the restore, the next row would be clipped to this one, and changes made by the owner
        // would carry over.
        const int saved = SaveContextState(context);
        IntersectClipRectangle(context, r.left, r.top, r.right,
                               r.bottom < list->inner.bottom + 1 ? r.bottom : list->inner.bottom + 1);
        IntersectClipRectangle(context, list->head.rect.left, list->head.rect.top, list->head.rect.right,
                               list->head.rect.bottom);
        NotifyHost(host, &list->head, CTL_OWNERDRAW, static_cast<WPARAM>(list->head.controlId),
                   reinterpret_cast<LPARAM>(&record));
        if (saved) RestoreContextState(context, -1);
    });
}

int32_t MeasureTextWidth(DrawingContext* context, const char* text, int length) {
    int32_t width = 0, height = 0;
    MeasureText(context, text, length, &width, &height);
    return width;
}

int32_t PaintTextRows(ListBoxCore* list, DrawingContext* context, const RECT& clip, int32_t rows) {
    const bool multi = HasListStyle(list, kListMultiColumn), tree = HasListStyle(list, kListTree);
    const bool disabled = IsDisabled(list);
    if (list->font) SetCurrentFont(context, list->font);
    return ForEachPaintedRow(list, clip, rows, [&](int32_t i, int32_t y, int32_t colX) {
        const int32_t h = list->itemHeight;
        RECT r{list->inner.left + colX, y, multi ? list->inner.left + colX + list->columnWidth : list->inner.right,
               y + h};
        // A row is skipped if its top lies outside the inner area. One that starts inside but runs
        // past the bottom is drawn and cut off by the intersection below.
        if (r.top < list->inner.top || r.top >= list->inner.bottom) return;
        ListItem* item = ListItemAtRow(list, i);
        if (!item) return;
        // A disabled list shows no selection: its rows keep their normal background and get the
        // grey text colour.
        bool selected = IsRowSelected(list, i, item) && !disabled;
        SetContextTextColour(context, disabled   ? kDisabledTextColour
                                      : selected ? SysColour(COLOR_HIGHLIGHTTEXT)
                                                 : RowTextColour(list));
        SetContextBackColour(context, selected ? SysColour(COLOR_HIGHLIGHT) : RowBackColour(list, i));
        r.left -= list->hOffset;
        const int length = static_cast<int>(std::strlen(item->text));
        if (tree) {
            // The outline call gets the full row and adjusts r for the text. The width is then cut
            // to the measured text plus 3 pixels, so the highlight covers the words and not the
            // whole row.
            RECT row = r;
            DrawTreeRowOutline(list, item, selected, context, &row, &r);
            r.left += kListTextMargin + colX - 1;
            r.right = r.left + MeasureTextWidth(context, item->text, length) + 3;
        }
        RECT shown;
        // Rows scrolled or cut out of the inner area are not drawn at all. The text start is
        // already shifted by the scroll offset, which is also passed separately so that tab fields
        // move with it.
        if (IntersectRect(&shown, &r, &list->inner) && r.right >= r.left)
            DrawListRowText(context, r.left + 1, y + list->textOffset, kRowTextFlags, &shown, item->text, length,
                            nullptr, -list->hOffset, list->tabCount, list->tabStops, HasListStyle(list, kListTabStops),
                            HasListStyle(list, kListGrid));
        // Drawn after the text because the opaque text background would cover the lines.
        if (HasListStyle(list, kListGrid)) DrawListGridLines(list, context, &r, rows, i);
    });
}

void FillBelowRows(ListBoxCore* list, DrawingContext* context, const RECT& clip, int32_t lastY, int32_t rows) {
    // Nothing is left to fill when the rows reached the bottom of the clip box.
    if (lastY >= clip.bottom) return;
    RECT area{clip.left, lastY, clip.right, clip.bottom};
    RECT inner = list->inner;
    inner.bottom += 1;
    if (!IntersectRect(&area, &area, &inner)) return;
    BrushRecord* made = nullptr;
    // The space below takes the colour the next row would have, so the striping carries on: after
    // three rows with windowStart 0 the next index is 3, which is odd and gives the alternate
    // colour.
    if (list->colourFlags & kListAltBackColourSet)
        made = CreateBrushRecordFrom(
            kBrushStyleSolid, ((rows + list->windowStart) & 1) ? list->altBackColour : list->backColour, nullptr, 0);
    else if (list->colourFlags & kListBackColourSet)
        made = CreateBrushRecordFrom(kBrushStyleSolid, list->backColour, nullptr, 0);
    FillRectangleWith(context, &area, made ? made : CachedBrush(kBrushFieldBackground));
    // Only a brush made here is freed; the cached one is shared and must stay.
    if (made) FreeBrushRecord(made);
}

void PaintBorder(const ListBoxCore* list, DrawingContext* context) {
    if (!HasListStyle(list, kListBorder)) return;
    const RECT& in = list->inner;
    if (!DisplayIs(kDisplayClassic)) {
        DrawSunkenFrame(context, in.left - 2, in.top - 2, list->head.rect.right - 1,
                        list->head.rect.bottom - (HasListStyle(list, kListNoWholeRows) ? 1 : 0));
        return;
    }
    // The classic line runs around inner, not the outer box, so it encloses the rows and leaves
    // shown bars outside. With a horizontal bar its lower edge drops by one pixel.
    int32_t lower = IsListBarShown(list->hScroll) ? 1 : 0;
    FrameRectangle(context, in.left - 1, in.top - 1, in.right + 1, in.bottom + 1 + lower, 1, 1,
                   CachedBrush(kBrushWindowFrame));
}

// The square between two shown bars.
void PaintBarCorner(const ListBoxCore* list, DrawingContext* context) {
    // With one bar or none there is no gap, as a single bar runs the full length.
    if (!IsListBarShown(list->vScroll) || !IsListBarShown(list->hScroll)) return;
    RECT corner{list->inner.right, list->inner.bottom, list->head.rect.right, list->head.rect.bottom};
    if (HasListStyle(list, kListBorder) && !DisplayIs(kDisplayClassic)) {
        if (!DisplayIs(kDisplayFlatLooks)) corner.left += 1;
        corner.right -= 1;
        if (DisplayIs(kDisplayFlatLooks)) corner.top += 1;
        if (DisplayIs(kDisplayEtched)) corner.bottom -= 1;
        FillRectangleWith(context, &corner, CachedBrush(kBrushFace));
        return;
    }
    // Unbordered and classic lists have their corner shifted by one pixel right and down.
    OffsetRect(&corner, 1, 1);
    FillRectangleWith(context, &corner, CachedBrush(kBrushWhite));
}
}  // namespace

void PaintList(ControlHost* host, ListBoxCore* list, DrawingContext* context) {
    // With redraw off nothing is drawn and nothing is remembered, so whoever turns it back on must
    // ask for a repaint. The height test protects the row walk from dividing by zero.
    if (!list->redraw || list->itemHeight <= 0) return;
    if (!context) context = GetHostContext(host);
    if (!context) return;
    // The painters change font, colours and clipping freely; this one saved state undoes all of it
    // at the end.
    const int saved = SaveContextState(context);
    RECT clip;
    GetLogicalClipBox(context, &clip);
    const int32_t rows = ListRowCount(list);
    SetContextTextColour(context, RowTextColour(list));
    // If no painter runs, as in a text list without items, this start value makes the fill below
    // cover the clip box from its top.
    int32_t lastY = clip.top;
    if (HasListStyle(list, kListIcons))
        PaintIconCells(list, context, clip, rows, &lastY);
    else if (HasListStyle(list, kListOwnerDrawn))
        lastY = PaintOwnerDrawnRows(host, list, context, clip, rows);
    else if (list->items)
        lastY = PaintTextRows(list, context, clip, rows);
    // In a multi-column list the returned y belongs to whichever column came last, so it doesn't
    // mark where the free space starts.
    if (!HasListStyle(list, kListMultiColumn)) FillBelowRows(list, context, clip, lastY, rows);
    PaintBorder(list, context);
    if (list->focus) DrawListFocusRect(host, list, context);
    // The bars are painted through their own handler into the same context, so they appear in the
    // same pass as the rows.
    for (ControlCore* bar : {list->vScroll, list->hScroll})
        if (bar) SendToCore(host, bar, WM_PAINT, reinterpret_cast<WPARAM>(context), 0);
    PaintBarCorner(list, context);
    if (saved) RestoreContextState(context, -1);
}

// Splits the text at tabs and draws each piece as a field with its own rectangle. x already
// includes sideways scrolling, while shift applies it to the field edges.
void DrawListRowText(DrawingContext* context, int32_t x, int32_t y, uint32_t flags, const RECT* clip, const char* text,
                     int length, const int32_t* widths, int32_t shift, int32_t count, const int32_t* stops, int tabs,
                     int grid) {
    if (!tabs) {
        DrawFormattedText(context, x, y, flags, clip, text, length, widths, 0);
        return;
    }
    const int32_t m = grid ? 4 : 0;
    // Gives the start of field n from the row's left. Field 0 starts at 0 whatever stops[0] holds.
    // A single stop is a repeating step, so 40 puts field 3 at 120. Past the last of several
    // stops, or with none, each field takes eight average characters: 48 pixels for a width of 6.
    auto offset = [&](int32_t n) -> int32_t {
        if (n == 0) return 0;
        if (n < count) return stops[n];
        if (count == 1) return n * stops[0];
        return n * 8 * static_cast<int32_t>(GetDialogUnitBase() & 0xFFFF);
    };
    int start = 0;
    int32_t k = 0;
    // An empty text still draws one empty field, so that its row gets its background.
    do {
        int end = start;
        while (end < length && text[end] != '\t') end++;
        const bool tabEnds = end < length;
        // j is the field whose start bounds this one. With no tab after it there is no next field,
        // and the row's end is used instead.
        const int32_t j = tabEnds ? k + 1 : k;
        RECT field = *clip;
        if (k > 0) field.left = clip->left + offset(k) + shift;
        // A last field reaches the row's end even when the row has fewer fields than tab stops.
        if (tabEnds && (count <= 1 || j < count - 1)) {
            field.right = clip->left + offset(j) + shift;
            // shift is the negative scroll offset, so subtracting it moves the limit right. The
            // clamps below then bring the field back inside the visible row.
            if (field.right > clip->right - shift) field.right = clip->right - shift;
        } else {
            field.right = clip->right - shift;
        }
        // Fields of a list scrolled sideways stay inside the row.
        if (field.left < clip->left) field.left = clip->left;
        if (field.right > clip->right) field.right = clip->right;
        // A field that is scrolled out or has no width left is skipped, but k still advances, so
        // later fields keep their stops.
        if (field.left < field.right)
            DrawFormattedText(context, x + m + offset(k), y, flags, &field, text + start, end - start, nullptr, 0);
        // Steps over the tab itself. A tab at the very end leaves start equal to the length, so no
        // empty field follows it.
        start = end + 1;
        k++;
    } while (start < length);
}

void DrawListGridLines(const ListBoxCore* list, DrawingContext* context, const RECT* row, int32_t rows, int32_t index) {
    PenRecord* pen =
        CreatePenRecord(0, 0, (list->colourFlags & kListLineColourSet) ? list->lineColour : SysColour(COLOR_BTNFACE));
    if (!pen) return;
    PenRecord* previous = SetContextPen(context, pen);
    auto line = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        MovePenTo(context, x0, y0);
        DrawLineTo(context, x1, y1);
    };
    if (list->rowLines) {
        line(row->left, row->top, row->right, row->top);
        // Each row draws its top line, which also closes the row above. The last row has nothing
        // below it and draws its own bottom line.
        if (index + 1 == rows) line(row->left, row->bottom - 1, row->right, row->bottom - 1);
    }
    if (HasListStyle(list, kListTabStops) && list->columnLines) {
        // Starts at 1 because the first column begins at the row's left edge and needs no line
        // there.
        for (int32_t i = 1; i < list->tabCount; i++) {
            int32_t x = list->tabStops[i] - list->hOffset;
            if (x >= row->left && x <= row->right) line(x, row->top, x, row->bottom);
        }
    }
    // The old pen goes back first, because a pen must not be freed while the context still uses
    // it.
    SetContextPen(context, previous);
    FreePenRecord(pen);
}

int SetListTabStops(ControlHost* host, ListBoxCore* list, int32_t count, const int32_t* positions) {
    // The old stops are released before the new ones are read, so positions must not point into
    // the list's own array. The list keeps a copy, and the caller's array can go afterwards.
    PoolFree(list->tabStops);
    list->tabStops = nullptr;
    list->tabCount = 0;
    if (count <= 0 || !positions) return 1;
    auto* stops = static_cast<int32_t*>(PoolAlloc(host->pool, static_cast<uint32_t>(count) * sizeof(int32_t)));
    // Running out of memory leaves the list with no stops and a count of 0, as if they had been
    // cleared, and the result is still 1.
    if (!stops) return 1;
    std::memcpy(stops, positions, static_cast<size_t>(count) * sizeof(int32_t));
    list->tabStops = stops;
    list->tabCount = count;
    return 1;
}

int SetListColour(ControlHost* host, ListBoxCore* list, uint32_t slot, int32_t colour) {
    // Both tables share one order, which is also the meaning of slot: 0 line, 1 text, 2
    // background, 3 alternate background. Change them together.
    static constexpr uint16_t kFlags[] = {kListLineColourSet, kListTextColourSet, kListBackColourSet,
                                          kListAltBackColourSet};
    uint32_t* const fields[] = {&list->lineColour, &list->textColour, &list->backColour, &list->altBackColour};
    if (slot > 3) return 0;
    // A negative colour clears the flag and leaves the stored value unused. Passing -1 for slot 1
    // brings back the system's window text colour.
    if (colour < 0) {
        list->colourFlags &= static_cast<uint16_t>(~kFlags[slot]);
    } else {
        *fields[slot] = static_cast<uint32_t>(colour);
        list->colourFlags |= kFlags[slot];
    }
    InvalidateListRect(host, list, &list->inner, TRUE);
    return 0;
}

int SetListLines(ControlHost* host, ListBoxCore* list, uint32_t which, int on) {
    // Any other value of which changes neither setting but still repaints. Column lines also need
    // the tab stop style before DrawListGridLines shows them.
    if (which == 0) list->rowLines = on != 0;
    if (which == 1) list->columnLines = on != 0;
    InvalidateListRect(host, list, &list->inner, TRUE);
    return 0;
}
