/*
 * Draws the list header, a run of columns laid out across or down, and keeps repainting small when
 * one column changes width. PaintListHeader gathers the brushes into a PaintState, draws the
 * border, clips to the inner rectangle and walks the columns along the axis, handing those that
 * touch the painted area to PaintHeaderColumn. RedrawHeaderAxis instead shifts pixels already on
 * screen with ScrollWindowEx and invalidates what the shift cannot supply. Painting reads the
 * widths stored in the header, so a new width must be stored before the redraw is asked for.
 */
#include "controls/drawing/control_drawing.h"
#include "controls/listheader/fit_text.h"
#include "controls/listheader/list_header_core.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

constexpr int kBrushFace = 9;
constexpr int kBrushShadow = 10;
constexpr int kBrushHighlight = 11;
constexpr int kBrushFrame = 16;
// Size of the buffers that take a fitted caption; FitTextWithEllipsis is given it as the limit.
constexpr int32_t kCaptionSize = 256;
constexpr int32_t kCaptionMargin = 3;
// The empty space after the last column reaches this far past the painted
// area so that its far edge is never drawn.
constexpr int32_t kEmptySpaceOverhang = 6;

// The first four brushes come from CachedBrush and are not freed here. ownFace stays null unless
// the header has kHeaderOwnFace set; then it is created for one paint and PaintListHeader must
// free it.
struct HeaderBrushes {
    BrushRecord* frame;
    BrushRecord* shadow;
    BrushRecord* highlight;
    BrushRecord* face;
    BrushRecord* ownFace;  // the header's own face colour for one paint
};

struct PaintState {
    ControlHost* host;
    ListHeaderCore* header;
    DrawingContext* context;
    HeaderBrushes brushes;
};

void Fill(DrawingContext* context, int32_t l, int32_t t, int32_t r, int32_t b, BrushRecord* brush) {
    FillDeviceRectangle(context, l, t, r, b, brush);
}

// A rectangle given along and across the axis, in x and y.
RECT AxisRect(bool vertical, int32_t along0, int32_t across0, int32_t along1, int32_t across1) {
    return vertical ? RECT{across0, along0, across1, along1} : RECT{along0, across0, along1, across1};
}

// Swapping x and y is its own inverse, so the same swap that turned a vertical header into along
// and across turns it back into x and y here.
void FillAxis(DrawingContext* context, bool vertical, const RECT& r, BrushRecord* brush) {
    RECT d = vertical ? RECT{r.top, r.left, r.bottom, r.right} : r;
    Fill(context, d.left, d.top, d.right, d.bottom, brush);
}

// Draws both ends of the header along the axis, but only one of its long sides: the near one with
// LHS_BORDERLEAD, otherwise the far one. For a horizontal header of 200 by 20 at the origin
// without that style, the outermost side line is at y = 19.
void DrawHeaderBorder(const PaintState& s) {
    const ListHeaderCore* header = s.header;
    const bool vertical = IsVerticalHeader(header);
    // Work in (along, across) coordinates and let FillAxis swap them back.
    const RECT& r = header->head.rect;
    const int32_t L = vertical ? r.top : r.left, R = vertical ? r.bottom : r.right;
    const int32_t T = vertical ? r.left : r.top, B = vertical ? r.right : r.bottom;
    const bool lead = (header->head.style & LHS_BORDERLEAD) != 0;
    const HeaderBrushes& br = s.brushes;
    auto fill = [&](int32_t l, int32_t t, int32_t rr, int32_t b, BrushRecord* brush) {
        FillAxis(s.context, vertical, RECT{l, t, rr, b}, brush);
    };
    // This display style gets single frame lines; the others get two lines per side, dark outside
    // at the start and light outside at the end, which makes the header look sunken.
    if (DisplayStyle() == 1) {
        fill(L, T, L + 1, B, br.frame);
        fill(R - 1, T, R, B, br.frame);
        if (lead)
            fill(L, T, R, T + 1, br.frame);
        else
            fill(L, B - 1, R, B, br.frame);
        return;
    }
    // x1 is the inner line next to the shadow and x2 the inner line next to the highlight. Style 8
    // has no frame colour in its border and uses the two edge colours crosswise instead.
    BrushRecord* x1 = DisplayStyle() == 8 ? br.highlight : br.frame;
    BrushRecord* x2 = DisplayStyle() == 8 ? br.shadow : br.face;
    fill(L, T, L + 1, B, br.shadow);
    fill(L + 1, T, L + 2, B, x1);
    fill(R - 1, T, R, B, br.highlight);
    fill(R - 2, T, R - 1, B, x2);
    if (lead) {
        fill(L, T, R - 1, T + 1, br.shadow);
        fill(L + 1, T + 1, R - 2, T + 2, x1);
    } else {
        fill(L, B - 1, R, B, br.highlight);
        fill(L + 1, B - 2, R - 1, B - 1, x2);
    }
}

BrushRecord* FaceBrush(const HeaderBrushes& brushes) { return brushes.ownFace ? brushes.ownFace : brushes.face; }

// Paints a button face by laying rectangles over one another, so the order of the fills matters:
// later ones cut the earlier ones down to thin edge lines. With LHS_DRAGCOLUMNS the rectangle is
// used as it stands, pressed or not.
void DrawHeaderColumnFace(const PaintState& s, const RECT& rect, bool pressed) {
    const int32_t L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    const HeaderBrushes& br = s.brushes;
    BrushRecord* face = FaceBrush(br);
    DrawingContext* c = s.context;
    const uint32_t style = s.header->head.style;
    if (style & LHS_DRAGCOLUMNS) {
        Fill(c, L, T, R, B, face);
        Fill(c, L, T, L + 1, B, pressed ? br.shadow : br.highlight);
        Fill(c, L, T, R, T + 1, pressed ? br.shadow : br.highlight);
        Fill(c, L, B - 1, R, B, br.frame);
        Fill(c, R - 1, T, R, B + 1, br.frame);
        if (!pressed) {
            Fill(c, L + 1, B - 2, R - 1, B - 1, br.shadow);
            Fill(c, R - 2, T + 1, R - 1, B - 1, br.shadow);
        }
        return;
    }
    const bool lead = (style & LHS_BORDERLEAD) != 0;
    Fill(c, R - 1, T, R, B, br.frame);
    if (!lead) Fill(c, L, B - 1, R, B, br.frame);
    // The rectangle has already been moved up and left by one pixel in PaintHeaderColumn. The
    // frame fill is covered by the face except for its first row and column, and the shadow then
    // goes just inside those.
    if (pressed) {
        Fill(c, L, T, R - 1, B - 1, br.frame);
        Fill(c, L + 1, T + 1, R - 1, B - 1, face);
        Fill(c, L + 1, T + 1, L + 2, B - 2, br.shadow);
        Fill(c, L + 2, T + 1, R - 2, T + 2, br.shadow);
        Fill(c, R - 1, T, R, B, br.highlight);
        Fill(c, L + 1, B - 1, R - 1, B, br.highlight);
        return;
    }
    // The highlight fills nearly the whole button and the face then covers it from one pixel in,
    // which leaves a light line at the left and top. In a lead column from x = 0 to 40 the face
    // covers 1 to 37, the shadow is at 38 and the frame at 39.
    Fill(c, L, T, R - 1, B - 1, br.highlight);
    if (lead) {
        Fill(c, R - 2, T + 1, R - 1, B - 1, br.shadow);
        Fill(c, L + 1, T + 1, R - 2, B - 1, face);
    } else {
        Fill(c, R - 2, T + 1, R - 1, B - 2, br.shadow);
        Fill(c, L + 1, T + 1, R - 2, B - 2, face);
        Fill(c, L + 1, B - 2, R - 1, B - 1, br.shadow);
    }
    Fill(c, L + 1, B - 1, R, B, br.shadow);
}

// Room for a caption in a column of the given width.
int32_t CaptionRoom(int32_t width, uint16_t format) {
    // A column 60 wide leaves 54 pixels, or 52 when the caption is right-aligned. The result is
    // negative for columns narrower than the margins.
    return width - 2 * kCaptionMargin - ((format & LHF_ALIGNMENT) == LHF_RIGHT ? 2 : 0);
}

// Right and centre alignment share out the room the text leaves free. With left 10, room 52 and
// text 30 wide, a right-aligned caption starts at 10 + 3 + 22 = 35.
int32_t CaptionX(int32_t left, int32_t room, int32_t width, uint16_t format) {
    int32_t x = left + kCaptionMargin;
    if ((format & LHF_ALIGNMENT) == LHF_RIGHT)
        x += room - width;
    else if ((format & LHF_ALIGNMENT) == LHF_CENTRE)
        x += (room - width) >> 1;
    // Text wider than the room would give a start left of the margin, so the start is held at the
    // margin and the clip cuts the far end.
    return x < left + kCaptionMargin ? left + kCaptionMargin : x;
}

bool ShowsCaption(const HeaderColumn* column) { return (column->mask & LHC_TEXT) && (column->format & LHF_STRING); }

void DrawColumnCaption(const PaintState& s, const HeaderColumn* column, const RECT& k) {
    char fitted[kCaptionSize];
    int32_t room = CaptionRoom(k.right - k.left, column->format);
    // extent goes in holding the room as its width and comes back holding the width and height of
    // the fitted text, which the placement below relies on.
    int32_t extent[2] = {room, 0};
    int32_t length = FitTextWithEllipsis(s.context, column->text ? column->text : "", fitted, kCaptionSize, extent,
                                         nullptr, nullptr);
    int32_t x = CaptionX(k.left, room, extent[0], column->format);
    int32_t y = k.top + ((k.bottom - k.top - extent[1]) >> 1);
    RECT clip{k.left + kCaptionMargin, k.top + kCaptionMargin, k.right - kCaptionMargin, k.bottom - kCaptionMargin};
    if (s.header->colourFlags & kHeaderOwnText) SetContextTextColour(s.context, s.header->textColour);
    DrawFormattedText(s.context, x, y, ETO_CLIPPED, &clip, fitted, length, nullptr, 0);
}

// Draws the column's bitmap centred across the height and aligned by the column's format, clipped
// to the column so that a larger bitmap cannot run into its neighbours.
void DrawColumnBitmap(const PaintState& s, const HeaderColumn* column, const RECT& rect) {
    DrawingContext* c = s.context;
    SaveContextState(c);
    DrawingContext* memory = CreateMemoryContext(c, column->bitmapWidth, column->bitmapHeight);
    if (!memory) {
        // The state was saved before the memory context was asked for, so this exit has to restore
        // it too, or the save would be left unbalanced.
        RestoreContextState(c, -1);
        return;
    }
    IntersectClipRectangle(c, rect.left, rect.top, rect.right, rect.bottom);
    const int32_t width = rect.right - rect.left, height = rect.bottom - rect.top;
    int32_t dx = 0;
    // Alignment counts only when the mask says the format is set; otherwise the bitmap stays at
    // the left edge. In a column 40 wide a 16 pixel bitmap moves by 24 for right and by 12 for
    // centre.
    if (column->mask & LHC_FORMAT) {
        if ((column->format & LHF_ALIGNMENT) == LHF_RIGHT) dx = width - column->bitmapWidth;
        if ((column->format & LHF_ALIGNMENT) == LHF_CENTRE) dx = (width - column->bitmapWidth) / 2;
    }
    const int32_t x = rect.left + dx, y = rect.top + (height - column->bitmapHeight) / 2;
    HANDLE previous;
    // SRCERASE leaves mask AND NOT screen, and SRCINVERT then XORs the image in. Where the mask is
    // 0 the image shows as it is; where mask and image are both all ones, the screen is inverted
    // twice and comes back unchanged.
    if ((column->mask & LHC_MASKBITMAP) && column->maskBitmap) {
        previous = SelectIntoContext(memory, column->maskBitmap);
        CopyContextArea(c, x, y, column->bitmapWidth, column->bitmapHeight, memory, 0, 0, SRCERASE);
        // The return value here would be the mask bitmap, so it is dropped; previous must keep the
        // object that was in the context at the start.
        SelectIntoContext(memory, column->bitmap);
        CopyContextArea(c, x, y, column->bitmapWidth, column->bitmapHeight, memory, 0, 0, SRCINVERT);
    } else {
        previous = SelectIntoContext(memory, column->bitmap);
        CopyContextArea(c, x, y, column->bitmapWidth, column->bitmapHeight, memory, 0, 0, SRCCOPY);
    }
    // The column's bitmap has to be out of the memory context before that context is released,
    // since GDI holds a selected bitmap in use.
    SelectIntoContext(memory, previous);
    ReleaseCreatedContext(memory);
    RestoreContextState(c, -1);
}

// Paints one column, or the empty space after the last one when column is null and index is -1. An
// owner-drawn column is left wholly to the owner, whatever erase says; for the others erase
// decides whether the face is painted before the content.
void PaintHeaderColumn(const PaintState& s, int32_t index, const RECT& rect, const HeaderColumn* column, int erase) {
    DrawingContext* c = s.context;
    ListHeaderCore* header = s.header;
    if (column && (column->format & LHF_OWNERDRAW)) {
        SaveContextState(c);
        IntersectClipRectangle(c, rect.left, rect.top, rect.right, rect.bottom);
        // The record lives on this stack frame, so the pointer sent with WM_DRAWITEM is good only
        // until the call returns.
        HeaderDrawItemRecord record{kHeaderControlType,
                                    static_cast<uint32_t>(header->head.controlId),
                                    index,
                                    1,
                                    (column->format & LHF_PRESSED) ? 1u : 0u,
                                    s.host->window,
                                    c,
                                    rect,
                                    column->itemData};
        SendHeaderMessage(s.host, header, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&record));
        // Undoes the column clip together with whatever saved state the owner changed, so that the
        // next column starts from the same context.
        RestoreContextState(c, -1);
        return;
    }
    const bool pressed = column && (column->format & LHF_PRESSED);
    const bool dragStyle = (header->head.style & LHS_DRAGCOLUMNS) != 0;
    if (erase) {
        if (header->head.style & LHS_BUTTONS) {
            RECT face = rect;
            // The pressed look draws its frame on the first row and column of its rectangle. Moved
            // by -1, a column from 50 to 90 has that line at x = 49, on the last pixel of the
            // column before it.
            if (pressed && !dragStyle) OffsetRect(&face, -1, -1);
            DrawHeaderColumnFace(s, face, pressed);
        } else {
            const int32_t L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
            // Without LHS_BUTTONS the column is flat, with a shadow line beside a highlight line
            // at the right and bottom that reads as a groove between columns.
            Fill(c, L, T, R, B, FaceBrush(s.brushes));
            Fill(c, L, B - 1, R, B, s.brushes.highlight);
            Fill(c, R - 1, T, R, B, s.brushes.highlight);
            Fill(c, L, B - 2, R - 1, B - 1, s.brushes.shadow);
            Fill(c, R - 2, T, R - 1, B - 1, s.brushes.shadow);
        }
    }
    if (!column) return;
    // The caption of a pressed column moves down and right by one pixel. The bitmap below is given
    // rect, not k, and so stays where it is.
    RECT k = rect;
    if (pressed) OffsetRect(&k, 1, 1);
    // A caption wins over a bitmap: a column set up for both shows only its text.
    if (ShowsCaption(column)) {
        DrawColumnCaption(s, column, k);
        return;
    }
    if ((column->mask & LHC_BITMAP) && (column->format & LHF_BITMAP)) DrawColumnBitmap(s, column, rect);
}

HeaderBrushes TakeBrushes(const ListHeaderCore* header) {
    HeaderBrushes brushes{CachedBrush(kBrushFrame), CachedBrush(kBrushShadow), CachedBrush(kBrushHighlight),
                          CachedBrush(kBrushFace), nullptr};
    if (header->colourFlags & kHeaderOwnFace)
        brushes.ownFace = CreateBrushRecordFrom(0, header->faceColour, nullptr, header->faceColour);
    return brushes;
}

// Stale pixels and the changed column's own strip after a width change.
void RepaintChangedColumn(ControlHost* host, ListHeaderCore* header, int32_t index, int32_t w0, int32_t w1,
                          const RECT& inner) {
    // The column's strip uses the new width w1 and the current scroll offset. index must not be
    // negative; at or past columnCount there is no caption to compare, and the whole strip is
    // repainted.
    const int32_t left = HeaderColumnStart(header, index) - header->hOffset;
    const RECT k{left, inner.top, left + w1, inner.bottom};
    int32_t from = k.left;
    const HeaderColumn* column = index < header->columnCount ? &header->columns[index] : nullptr;
    DrawingContext* context = column && ShowsCaption(column) ? BeginDrawing(host->window) : nullptr;
    if (context) {
        // Both fittings must use the font that painting uses, or the measured positions would not
        // match the pixels on screen.
        FontRecord* oldFont = header->font ? SetCurrentFont(context, header->font) : nullptr;
        const char* caption = column->text ? column->text : "";
        char f0[kCaptionSize], f1[kCaptionSize];
        int32_t room0 = CaptionRoom(w0, column->format), room1 = CaptionRoom(w1, column->format);
        int32_t e0[2] = {room0, 0}, e1[2] = {room1, 0}, k0 = 0, k1 = 0;
        int32_t n0 = FitTextWithEllipsis(context, caption, f0, kCaptionSize, e0, &k0, nullptr);
        int32_t n1 = FitTextWithEllipsis(context, caption, f1, kCaptionSize, e1, &k1, nullptr);
        if (header->font) SetCurrentFont(context, oldFont);
        EndDrawing(host->window, context);
        const int32_t x0 = CaptionX(k.left, room0, e0[0], column->format);
        const int32_t x1 = CaptionX(k.left, room1, e1[0], column->format);
        // Used as the width of the text that both fitted versions have in common, counted from the
        // caption's start. Only that much can be kept on screen.
        const int32_t common = k0 < k1 ? k0 : k1;
        // The start moves only for right-aligned or centred captions. A 30 pixel text in a
        // right-aligned column going from 60 to 80 wide starts at 25 and then at 45, so its pixels
        // are scrolled by 20.
        if (x0 != x1) {
            const int32_t top = inner.top + ((inner.bottom - inner.top - e0[1]) >> 1);
            RECT moved{x0, top, x0 + common, top + e0[1]};
            ScrollWindowEx(host->window, x1 - x0, 0, &moved, &k, nullptr, nullptr, SW_INVALIDATE);
            // Paints what the scroll uncovered now, before the rest of the strip is invalidated.
            UpdateWindow(host->window);
        }
        bool same = n0 == n1 && k0 == k1;
        for (int32_t i = 0; same && i < n0; i++) same = f0[i] == f1[i];
        if (!same) {
            // The shared text is already in its new place, so painting starts just after it; with
            // nothing shared the whole strip is painted.
            from = common ? x1 + common : k.left;
        } else {
            // The caption is unchanged, so only the edge lines differ. From 60 to 80 wide this
            // paints from 57 to 80; for widths under the margin the start is held at the column's
            // left edge.
            from = k.left + (w0 < w1 ? w0 : w1) - kCaptionMargin;
            if (from < k.left) from = k.left;
        }
    }
    if (from < k.right) {
        RECT part{from, k.top, k.right, k.bottom};
        InvalidateRect(host->window, &part, FALSE);
        UpdateWindow(host->window);
    }
}

}  // namespace

// Paints the header into context and returns 0. With a PAINTSTRUCT, its rectangle and erase flag
// set what is drawn; without one, the faces are painted and the clip box of the context gives the
// area.
int PaintListHeader(ControlHost* host, ListHeaderCore* header, DrawingContext* context, const PAINTSTRUCT* paint) {
    if (!context) return 0;
    PaintState s{host, header, context, TakeBrushes(header)};
    int erase = 1;
    RECT area;
    if (paint) {
        erase = paint->fErase ? 1 : 0;
        area = paint->rcPaint;
    } else {
        GetLogicalClipBox(context, &area);
    }
    // Font and back colour are changed before the state is saved below, so restoring the state
    // does not bring them back; that is done by hand at the end.
    FontRecord* oldFont = header->font ? SetCurrentFont(context, header->font) : nullptr;
    const uint32_t oldBack = SetContextBackColour(context, kTransparentColour);
    if (HasHeaderBorder(header)) DrawHeaderBorder(s);
    SaveContextState(context);
    RECT inner;
    GetHeaderInnerRect(header, &inner);
    IntersectClipRectangle(context, inner.left, inner.top, inner.right, inner.bottom);
    const bool vertical = IsVerticalHeader(header);
    const int32_t areaStart = vertical ? area.top : area.left, areaEnd = vertical ? area.bottom : area.right;
    const int32_t across0 = vertical ? inner.left : inner.top, across1 = vertical ? inner.right : inner.bottom;
    // edge runs along the axis in window coordinates, starting at the scrolled position of column
    // 0. It has to advance for skipped columns as well, or those after them would be painted in
    // the wrong place.
    int32_t edge = (vertical ? inner.top : inner.left) - HeaderOffset(header);
    for (int32_t i = 0; i < header->columnCount; i++) {
        const HeaderColumn* column = &header->columns[i];
        const int32_t start = edge;
        edge += column->width;
        if (edge <= areaStart) continue;
        // Leaving here also rules out the empty space below, since edge is by now at or past start
        // and so beyond areaEnd.
        if (start > areaEnd) break;
        if (column->width == 0) continue;
        PaintHeaderColumn(s, i, AxisRect(vertical, start, across0, edge, across1), column, erase);
    }
    // With widths 50, 0 and 30, no scrolling and an area from 60 to 200, only the third column is
    // painted, from 50 to 80, and the empty space then runs from 80 to 206.
    if (edge < areaEnd)
        PaintHeaderColumn(s, -1, AxisRect(vertical, edge, across0, areaEnd + kEmptySpaceOverhang, across1), nullptr,
                          erase);
    if (s.brushes.ownFace) FreeBrushRecord(s.brushes.ownFace);
    RestoreContextState(context, -1);
    if (header->font) SetCurrentFont(context, oldFont);
    SetContextBackColour(context, oldBack);
    return 0;
}

// Updates a horizontal header after column index went from oldWidth to newWidth: the columns after
// it are scrolled, then the column's own strip is repaired, then the owner is told if notify is
// set.
void RedrawAfterResize(ControlHost* host, ListHeaderCore* header, int32_t index, int32_t oldWidth, int32_t newWidth,
                       int notify) {
    const int32_t d = newWidth - oldWidth;
    RECT inner;
    GetHeaderInnerRect(header, &inner);
    RECT scroll = inner;
    // The old right edge of the column, where the part to be moved begins. The column's own start
    // does not depend on its width, so it is the same before and after.
    scroll.left = HeaderColumnStart(header, index) - header->hOffset + oldWidth;
    ScrollWindowEx(host->window, d, 0, &scroll, &inner, nullptr, nullptr, SW_INVALIDATE);
    // Needed only when less is left to move than the distance moved. With the old edge at 160, the
    // inner right at 170 and d = -20, the pixels land on 140 to 150 and the gap from 150 to 160 is
    // invalidated here.
    if (d < 0 && scroll.right + d < scroll.left) {
        RECT stale{scroll.right + d, inner.top, scroll.left, inner.bottom};
        InvalidateRect(host->window, &stale, TRUE);
    }
    // The scrolled part is painted before RepaintChangedColumn shifts caption pixels, so that no
    // pending area is moved about unpainted.
    UpdateWindow(host->window);
    if (newWidth != 0) RepaintChangedColumn(host, header, index, oldWidth, newWidth, inner);
    if (notify)
        NotifyHeader(host, header, LHN_COLUMNCHANGED, index, 0,
                     index < header->columnCount ? &header->columns[index] : nullptr);
}

// Same steps down the y axis, with vOffset as the scroll position. The column itself is repainted
// in full instead of keeping its caption pixels, because a new height also moves the vertically
// centred caption.
void RedrawAfterResizeVertical(ControlHost* host, ListHeaderCore* header, int32_t index, int32_t oldWidth,
                               int32_t newWidth, int notify) {
    const int32_t d = newWidth - oldWidth;
    RECT inner;
    GetHeaderInnerRect(header, &inner);
    RECT scroll = inner;
    const int32_t top = HeaderColumnStart(header, index) - header->vOffset;
    scroll.top = top + oldWidth;
    ScrollWindowEx(host->window, 0, d, &scroll, &inner, nullptr, nullptr, SW_INVALIDATE);
    if (d < 0 && scroll.bottom + d < scroll.top) {
        RECT stale{inner.left, scroll.bottom + d, inner.right, scroll.top};
        InvalidateRect(host->window, &stale, TRUE);
    }
    UpdateWindow(host->window);
    if (newWidth != 0) {
        RECT column{inner.left, top, inner.right, top + newWidth};
        InvalidateRect(host->window, &column, FALSE);
        UpdateWindow(host->window);
    }
    if (notify)
        NotifyHeader(host, header, LHN_COLUMNCHANGED, index, 0,
                     index < header->columnCount ? &header->columns[index] : nullptr);
}

// The stored width must already be newWidth, because UpdateWindow can paint before this returns.
// Pass notify as 0 when the caller reports the change itself, as divider tracking does.
void RedrawHeaderAxis(ControlHost* host, ListHeaderCore* header, int32_t index, int32_t oldWidth, int32_t newWidth,
                      int notify) {
    if (IsVerticalHeader(header))
        RedrawAfterResizeVertical(host, header, index, oldWidth, newWidth, notify);
    else
        RedrawAfterResize(host, header, index, oldWidth, newWidth, notify);
}
