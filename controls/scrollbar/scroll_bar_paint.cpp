/*
 * Draws a scroll bar in the look DisplayStyle reports, placing each piece from the bar's rect,
 * arrowSize, thumbOffset and thumbSize. PaintScrollBar draws the whole bar, while
 * RedrawScrollTrack renews just the track and the thumb. Both fill the track, clear
 * highlightedPage, let TogglePageHighlight invert a pressed page area again, and draw the thumb
 * after that. Boxes go through DrawScrollBox, which passes arrows on to DrawScrollArrowGlyph.
 * highlightedPage must match what is on the screen, so code that fills over the track has to reset
 * it.
 */
#include <initializer_list>

#include "controls/drawing/control_drawing.h"
#include "controls/scrollbar/scroll_bar_core.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/display_kind.h"

namespace {
constexpr uint32_t kClassicOrRaised = kDisplayClassic | kDisplayRaised;
constexpr uint32_t kBorderedLooks = kDisplayClassic | kDisplayRaised | kDisplayEtched;
constexpr uint32_t kNarrowThumbLooks = kDisplayFlatLooks | kDisplayEtched;

// The first four values index the second dimension of kArrows, so their order must match the glyph
// table. kBoxThumb has no entry there.
enum BoxKind { kBoxUp = 0, kBoxDown = 1, kBoxLeft = 2, kBoxRight = 3, kBoxThumb = 4 };

bool IsVertical(const ScrollBarCore* bar) { return (bar->head.style & kScrollVertical) != 0; }

// The right edge the boxes are drawn to, which can lie inside rect.right: one pixel in for the
// narrow-thumb looks, and one for a horizontal bar in the raised look.
int32_t RightEdge(const ScrollBarCore* bar) {
    int32_t r = bar->head.rect.right;
    uint32_t style = DisplayStyle();
    if (style & kNarrowThumbLooks) r--;
    if (!IsVertical(bar) && (style & kDisplayRaised)) r--;
    return r;
}

// The thumb box; forTrack gives the far-end adjustments of the immediate redraw.
RECT ThumbBox(const ScrollBarCore* bar, bool forTrack) {
    const RECT& rc = bar->head.rect;
    const uint32_t style = DisplayStyle();
    const int32_t a = bar->arrowSize, o = bar->thumbOffset, t = bar->thumbSize;
    const int32_t inset = (style & kDisplayEtched) ? 1 : 0;
    RECT box;
    if (IsVertical(bar)) {
        // With rc.top 0, arrowSize 16, thumbOffset 10 and thumbSize 20 this gives top 25 and
        // bottom 44, before the looks adjust it. At offset 0 the top is 15, the last row of the
        // first arrow box, so the two share a border line.
        box = RECT{rc.left + inset, rc.top + a + o - 1, RightEdge(bar), rc.top + a + o + t - 2};
        if (style & kNarrowThumbLooks) box.top++;
        if (style & kBorderedLooks) box.bottom++;
        if (forTrack && !(style & kDisplayEtched)) box.bottom++;
    } else {
        box = RECT{rc.left + a + o - 1, rc.top + inset, rc.left + a + o + t - 1, rc.bottom};
        // The same numbers on a horizontal bar give left 25 and right 45, which become 26 and 43
        // here.
        if (style & kNarrowThumbLooks) {
            box.left++;
            box.right -= 2;
        }
        if (forTrack && (style & kClassicOrRaised)) box.right--;
    }
    return box;
}

// The part of the track between one arrow and the thumb. With the numbers used for the thumb box
// and a bar 200 long, the area before runs from 16 to 25 and the area after from 45 to 184, give
// or take the flat looks' pixel. At offset 0 the area before ends ahead of its start, so callers
// must test for an empty rectangle.
RECT PageArea(const ScrollBarCore* bar, int area) {
    const RECT& rc = bar->head.rect;
    const uint32_t style = DisplayStyle();
    const bool vertical = IsVertical(bar);
    const int32_t start = vertical ? rc.top : rc.left, end = vertical ? rc.bottom : rc.right;
    const int32_t a = bar->arrowSize, o = bar->thumbOffset, t = bar->thumbSize;
    int32_t from, to;
    if (area == kScrollPageBefore) {
        from = start + a;
        to = start + a + o - 1 + ((style & kDisplayFlatLooks) ? 1 : 0);
    } else {
        from = start + a + o + t - 1 - ((!vertical && (style & kDisplayFlatLooks)) ? 1 : 0);
        to = end - a;
    }
    // Bordered looks keep the first pixel across the bar for the border; the last one is left out
    // in every look.
    const int32_t firstAcross = (style & kBorderedLooks) ? 1 : 0;
    return vertical ? RECT{rc.left + firstAcross, from, rc.right - 1, to}
                    : RECT{from, rc.top + firstAcross, to, rc.bottom - 1};
}
}  // namespace

void TogglePageHighlight(ControlHost* host, ScrollBarCore* bar, DrawingContext* context) {
    for (int area : {kScrollPageBefore, kScrollPageAfter}) {
        if (bar->pressedPart != area && bar->highlightedPage != area) continue;
        // When the pressed part is already the highlighted one, a second inversion would wipe the
        // highlight out, so repeated calls change nothing.
        if (bar->pressedPart == bar->highlightedPage) continue;
        // The context is fetched only once there is something to invert, and then kept for the
        // other area.
        if (!context) context = GetHostContext(host);
        if (!context) return;
        RECT r = PageArea(bar, area);
        if (r.right > r.left && r.bottom > r.top) InvertRectangle(context, &r);
        // The record changes even when the area was empty and nothing was inverted, so a later
        // call still sees press and highlight as matching.
        bar->highlightedPage = bar->highlightedPage == area ? 0 : area;
    }
}

// Outlines the thumb's current place across the full breadth of the bar. It works from the raw
// sizes, without the look adjustments of ThumbBox, and records nothing in the bar.
void DrawThumbOutline(ControlHost* host, ScrollBarCore* bar) {
    DrawingContext* context = GetHostContext(host);
    if (!context) return;
    const RECT& rc = bar->head.rect;
    const bool vertical = IsVertical(bar);
    const int32_t start = vertical ? rc.top : rc.left;
    const int32_t from = start + bar->arrowSize + bar->thumbOffset - 1;
    const int32_t to = start + bar->arrowSize + bar->thumbOffset + bar->thumbSize - (vertical ? 1 : 2);
    RECT r = vertical ? RECT{rc.left, from, rc.right, to} : RECT{from, rc.top, to, rc.bottom};
    DrawFocusRectangle(context, &r);
}

// Centres an 8 by 8 glyph in the box. kind must be one of the four arrows, since kBoxThumb would
// index past the table; DrawScrollBox returns before that can happen.
void DrawScrollArrowGlyph(DrawingContext* context, const RECT* box, int pressed, int kind, int enabled) {
    // Disabled glyphs; enabled ones draw S in T and leave out H.
    static const char* const kArrows[3][4][8] = {
        {{"...S....", "..SSS...", ".SSSSS..", "SSSSSSS.", "HHSSSHH.", "..SSSH..", "..SSSH..", "..HHHH.."},
         {"..SSS...", "..SSS...", "..SSS...", "SSSSSSS.", ".SSSSS..", "..SSSHH.", "...SHH..", "....H..."},
         {"...S....", "..SS....", ".SSSSSS.", "SSSSSSS.", ".SSSSSS.", "..SS....", "...S....", "........"},
         {"...S....", "...SS...", "SSSSSS..", "SSSSSSS.", "SSSSSS..", "...SS...", "...S....", "........"}},
        {{"........", "........", "...S....", "..SSS...", ".SSSSS..", "..HHHHH.", "........", "........"},
         {"........", "........", "........", ".SSSSS..", "..SSSHH.", "...SHH..", "....H...", "........"},
         {"........", "....S...", "...SSH..", "..SSSH..", "...SSH..", "....SH..", ".....H..", "........"},
         {"........", "..S.....", "..SS....", "..SSS...", "..SSHH..", "..SHH...", "...H....", "........"}},
        {{"........", "........", "...TT...", "..TTTT..", ".TT..TT.", "TT....TT", "........", "........"},
         {"........", "........", "TT....TT", ".TT..TT.", "..TTTT..", "...TT...", "........", "........"},
         {"......T.", ".....TT.", "....TT..", "...TT...", "...TT...", "....TT..", ".....TT.", "......T."},
         {"...T....", "...TT...", "....TT..", ".....TT.", ".....TT.", "....TT..", "...TT...", "...T...."}},
    };
    const uint32_t style = DisplayStyle();
    // Etched is tested first, so it wins if a flat bit is set as well.
    const int set = (style & kDisplayEtched) ? 2 : (style & kDisplayFlatLooks) ? 1 : 0;
    // Taking 6 instead of 8 moves a pressed glyph one pixel right and down: in a box from 0 to 16
    // it starts at 5 rather than 4.
    const int shift = pressed ? 6 : 8;
    const int32_t x = (box->left + box->right - shift) / 2, y = (box->top + box->bottom - shift) / 2;
    const char* const* map = kArrows[set][kind];
    // The etched set is written in T already and serves both states, so it skips the conversion
    // below.
    if (set == 2 || !enabled) {
        DrawPixelMap(context, x, y, map, 8);
        return;
    }
    // The converted rows live on the stack, so the pointers in mapped are good only until this
    // function returns.
    char rows[8][9];
    const char* mapped[8];
    for (int r = 0; r < 8; r++) {
        for (int c = 0; c < 8; c++) rows[r][c] = map[r][c] == 'S' ? 'T' : '.';
        rows[r][8] = 0;
        mapped[r] = rows[r];
    }
    DrawPixelMap(context, x, y, mapped, 8);
}

void DrawScrollBox(DrawingContext* context, const RECT* box, int pressed, int kind, int enabled) {
    const int32_t L = box->left, T = box->top, R = box->right, B = box->bottom;
    const uint32_t style = DisplayStyle();
    int light = kBrushHighlight, dark = kBrushShadow;
    // Pressing swaps the edge colours. A pressed arrow in the non-etched looks gets the face
    // colour as its dark edge, so its lower right shadow disappears.
    if (pressed) {
        light = kBrushShadow;
        dark = kind == kBoxThumb ? kBrushHighlight : (style & kDisplayEtched) ? kBrushWhite : kBrushFace;
    }
    if (style & kDisplayEtched) {
        FillWithBrush(context, L, T, R, B, kBrushFace);
        FillWithBrush(context, L, T, L + 1, B, light);
        FillWithBrush(context, L, T, R, T + 1, light);
        // The dark edges start one pixel in, which leaves the bottom left and top right corners to
        // the light colour.
        FillWithBrush(context, L + 1, B - 1, R, B, dark);
        FillWithBrush(context, R - 1, T + 1, R, B, dark);
    } else {
        FrameRectangle(context, L, T, R, B, 1, 1, CachedBrush(kBrushWindowFrame));
        // Flat looks paint over the left and top frame lines but stop one pixel short, so the
        // right and bottom lines stay whole.
        if (style & kDisplayFlatLooks) {
            FillWithBrush(context, L, T, L + 1, B - 1, kBrushFace);
            FillWithBrush(context, L, T, R - 1, T + 1, kBrushFace);
        }
        FillWithBrush(context, L + 1, T + 1, R - 1, B - 1, kBrushFace);
        FillWithBrush(context, L + 1, T + 1, L + 2, B - 1, light);
        FillWithBrush(context, L + 1, T + 1, R - 1, T + 2, light);
        // Dark goes on after light and takes the shared corners. Looks other than flat get a
        // second dark line, making the shadow two pixels thick.
        FillWithBrush(context, L + 1, B - 2, R - 1, B - 1, dark);
        if (!(style & kDisplayFlatLooks)) FillWithBrush(context, L + 2, B - 3, R - 1, B - 2, dark);
        FillWithBrush(context, R - 2, T + 1, R - 1, B - 2, dark);
        if (!(style & kDisplayFlatLooks)) FillWithBrush(context, R - 3, T + 2, R - 2, B - 2, dark);
    }
    if (kind == kBoxThumb) return;
    RECT glyph = (kind == kBoxUp || kind == kBoxDown) ? RECT{L + 1, T + 1, R, B} : RECT{L, T + 1, R, B};
    DrawScrollArrowGlyph(context, &glyph, pressed, kind, enabled);
}

void PaintScrollBar(ControlHost* host, ScrollBarCore* bar, DrawingContext* context) {
    if (!context) context = GetHostContext(host);
    if (!context) return;
    const RECT& rc = bar->head.rect;
    const uint32_t style = DisplayStyle();
    const bool vertical = IsVertical(bar);
    const bool enabled = !IsCoreDisabled(&bar->head);
    const int32_t L = rc.left, T = rc.top, B = rc.bottom, R2 = RightEdge(bar);
    const int32_t a = bar->arrowSize;
    // Only a disabled bar outside the flat looks gets the window background as its track.
    int track = (style & kDisplayFlatLooks) || enabled ? kBrushScrollBar : kBrushWindowBackground;
    FillWithBrush(context, L, T, R2, B, track);
    // The fill has just erased any inversion, so the record is cleared first; otherwise a page
    // area still pressed would count as highlighted and stay plain.
    bar->highlightedPage = 0;
    TogglePageHighlight(host, bar, context);
    if (style & kDisplayEtched) {
        if (vertical)
            FillWithBrush(context, L, T, L + 1, B + 1, kBrushWindowFrame);
        else
            FillWithBrush(context, L, T, R2, T + 1, kBrushWindowFrame);
    } else if (style & kClassicOrRaised) {
        FrameRectangle(context, L, T, R2, B, 1, 1, CachedBrush(kBrushWindowFrame));
    }
    // Etched bars have a single frame line along the left or top, and the boxes start just inside
    // it.
    const int32_t L1 = (style & kDisplayEtched) ? L + 1 : L, T1 = (style & kDisplayEtched) ? T + 1 : T;
    RECT first = vertical ? RECT{L1, T, R2, T + a} : RECT{L, T1, L + a, B};
    RECT second = vertical ? RECT{L1, B - a + 1, R2, B + 1} : RECT{R2 - a, T1, R2, B};
    DrawScrollBox(context, &first, bar->pressedPart == kScrollFirstArrow, vertical ? kBoxUp : kBoxLeft, enabled);
    // A disabled bar shows no thumb. The thumb follows the first arrow because it can overlap that
    // box's last pixel line.
    if (enabled) {
        RECT thumb = ThumbBox(bar, false);
        DrawScrollBox(context, &thumb, (style & kDisplayEtched) && bar->pressedPart == kScrollThumb, kBoxThumb, 1);
    }
    DrawScrollBox(context, &second, bar->pressedPart == kScrollSecondArrow, vertical ? kBoxDown : kBoxRight, enabled);
}

// Renews the track on both sides of the thumb without touching the arrow boxes. The space under
// the thumb is not filled, which avoids a flash before the thumb is drawn.
void RedrawScrollTrack(ControlHost* host, ScrollBarCore* bar) {
    DrawingContext* context = GetHostContext(host);
    if (!context) return;
    const RECT& rc = bar->head.rect;
    const uint32_t style = DisplayStyle();
    const bool vertical = IsVertical(bar);
    const int32_t a = bar->arrowSize;
    RECT thumb = ThumbBox(bar, true);
    if (vertical) {
        int32_t left = rc.left + ((style & kBorderedLooks) ? 1 : 0), right = rc.right - 1;
        FillWithBrush(context, left, rc.top + a, right, thumb.top, kBrushScrollBar);
        FillWithBrush(context, left, thumb.bottom, right, rc.bottom - a + 1, kBrushScrollBar);
    } else {
        int32_t top = rc.top + ((style & kBorderedLooks) ? 1 : 0);
        int32_t bottom = rc.bottom - ((style & kClassicOrRaised) ? 1 : 0);
        FillWithBrush(context, rc.left + a, top, thumb.left, bottom, kBrushScrollBar);
        FillWithBrush(context, thumb.right, top, rc.right - a - 1, bottom, kBrushScrollBar);
    }
    bar->highlightedPage = 0;
    TogglePageHighlight(host, bar, context);
    // The thumb comes last because the inverted area can reach under it: in the classic vertical
    // look, with the numbers above, the area after starts at 45 while this thumb ends at 46.
    DrawScrollBox(context, &thumb, (style & kDisplayEtched) && bar->pressedPart == kScrollThumb, kBoxThumb, 1);
}
