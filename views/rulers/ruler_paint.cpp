/*
 * Paints both rulers from their records with GDI, background first, then ticks and numbers, then
 * the markers. Positions are kept in document units and become pixels through RulerPixels, using
 * the screen resolution and the ruler's zoom. Both scales walk a tick index i, turn it into units
 * with TickUnits and split it into a unit number and a subdivision, which decides between a
 * number, a long tick and a short tick. The paint routines set the font, pen and text alignment
 * that the scale drawing relies on, and put the old font and pen back afterwards.
 */
#include "views/rulers/ruler_paint.h"

#include <algorithm>
#include <cstdlib>

#include "base/numbers/muldiv.h"
#include "document/formats/tab_stops.h"
#include "platform/windows/window_utils.h"
#include "views/rulers/horizontal_ruler.h"
#include "views/rulers/ruler_drag.h"
#include "views/rulers/vertical_ruler.h"
#include "views/window/view_context.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

// Pixel rows and columns of the rulers. Tick and marker shapes below use plain numbers chosen
// within these rows, so a change here means checking those as well.
constexpr int kBandTop = 3;
constexpr int kBandBottom = 21;
constexpr int kColumnBottom = 22;
constexpr int kBaseLine = 24;
constexpr int kNumberBaseline = 17;
constexpr int kTabIconTop = 10;
constexpr int kVerticalBand = 17;
constexpr int kVerticalRulerNumberGap = 16;

// The brushes of one paint, made from the system colours.
struct Brushes {
    HBRUSH face, shadow, highlight, black, white;
    Brushes()
        : face(CreateSolidBrush(SysColour(COLOR_BTNFACE))),
          shadow(CreateSolidBrush(SysColour(COLOR_BTNSHADOW))),
          highlight(CreateSolidBrush(SysColour(COLOR_BTNHIGHLIGHT))),
          black(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))),
          white(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))) {}
    // Black and white are stock brushes owned by the system, so just the three created ones are
    // deleted.
    ~Brushes() {
        DeleteObject(face);
        DeleteObject(shadow);
        DeleteObject(highlight);
    }
    // A copy would delete the same brush handles a second time.
    Brushes(const Brushes&) = delete;
    Brushes& operator=(const Brushes&) = delete;
};

void Fill(HDC dc, int left, int top, int right, int bottom, HBRUSH brush) {
    const RECT r = {left, top, right, bottom};
    FillRect(dc, &r, brush);
}

// 96 is used when no positive resolution is known.
int32_t PpiX() { return TheScreenMetrics().pixelsPerInchX > 0 ? TheScreenMetrics().pixelsPerInchX : 96; }
int32_t PpiY() { return TheScreenMetrics().pixelsPerInchY > 0 ? TheScreenMetrics().pixelsPerInchY : 96; }

// "%d" of a number as wide characters; the length.
int NumberText(int32_t n, WCHAR* out) {
    char digits[12];
    int length = 0;
    // The sign is dropped; the callers pass a tick index divided by the subdivisions, which is not
    // negative.
    uint32_t v = static_cast<uint32_t>(std::abs(n));
    // The body runs at least once, so zero gives one digit. Digits come out lowest first and are
    // reversed below; no terminator is written.
    do {
        digits[length++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    for (int i = 0; i < length; ++i) out[i] = static_cast<WCHAR>(digits[length - 1 - i]);
    return length;
}

int TextWidth(HDC dc, const WCHAR* text, int length) {
    SIZE size = {0, 0};
    GetTextExtentPoint32W(dc, text, length, &size);
    return size.cx;
}

// The position of tick i in units, from 16.16 fixed point.
int32_t TickUnits(int32_t start, int64_t step, int32_t i) {
    // Multiplying by i instead of adding up steps keeps rounding errors from accumulating. With a
    // step of 1.5 units (0x18000), tick 3 is 4.5, and the added half rounds it to 5.
    return start + static_cast<int32_t>((step * i + 0x8000) >> 16);
}

// In text mode the scale starts at the column's left edge and ends at its right; in object mode it
// starts columnLeft units before the column and runs on to rightReach. Numbers count from that
// start, since they come from i. The loop has no other bound than the end in units and the window
// width, so step must be positive.
void PaintScale(const HorizontalRuler* r, HDC dc, int width) {
    const bool metric = MetricUnits();
    const RulerScale scale = {r->subdivisions > 0 ? r->subdivisions : 1, r->labelInterval > 0 ? r->labelInterval : 1};
    const int64_t step = RulerTickStep(scale, metric);
    const bool text = !r->objectMode;
    const int32_t start = text ? 0 : -r->columnLeft;
    const int32_t end = text ? r->columnWidth : r->columnWidth + r->rightReach;
    const int32_t columnEnd = r->origin + RulerPixels(r->columnWidth, PpiX(), r->zoom);
    for (int32_t i = 0;; ++i) {
        const int32_t u = TickUnits(start, step, i);
        if (u > end) break;
        if (u < -r->leftReach || u > r->columnWidth + r->rightReach) continue;
        if (text && (u < 0 || u > r->columnWidth)) continue;
        const int32_t x = r->origin + RulerPixels(u, PpiX(), r->zoom);
        // x grows with i, so nothing further can be visible, whereas a tick left of the window may
        // be followed by visible ones.
        if (x >= width) break;
        if (x < 0) continue;
        // The column's black left edge is drawn at the origin, and a tick this close would run
        // into it.
        if (text && x >= r->origin && x <= r->origin + 2) continue;
        // With 8 subdivisions and a label interval of 2, tick 16 is unit 2 and gets a number, tick
        // 4 is a half and gets a long tick, and tick 8 is unit 1, which gets a short tick like the
        // rest.
        const int32_t sub = i % scale.subdivisions, unit = i / scale.subdivisions;
        if (sub == 0 && unit % scale.labelInterval == 0) {
            WCHAR number[12];
            const int length = NumberText(unit, number);
            const int half = TextWidth(dc, number, length) / 2;
            // Numbers are centred on x, so one that would cross a column edge is left out: at
            // origin 50, a half width of 5 rules out x 54.
            if (text && (x - half < r->origin || x + half > columnEnd)) continue;
            ExtTextOutW(dc, x, kNumberBaseline, 0, nullptr, number, static_cast<UINT>(length), nullptr);
        } else if (scale.subdivisions >= 2 && sub * 2 == scale.subdivisions) {
            // LineTo leaves out its end point, so this covers rows 10 to 16 and the short tick
            // rows 12 to 14, both centred on row 13.
            MoveToEx(dc, x, 10, nullptr);
            LineTo(dc, x, 17);
        } else {
            MoveToEx(dc, x, 12, nullptr);
            LineTo(dc, x, 15);
        }
    }
}

// Draws the set tab stops, then marks for the default ones after them. The caller must have
// checked that tabSet is not null.
void PaintTabs(const HorizontalRuler* r, HDC dc) {
    const TabStopSet* set = r->tabSet;
    int32_t last = 0;
    for (int i = 0; i < set->count; ++i) {
        const TabStop& stop = set->stops[i];
        PaintTabIcon(dc, stop.kind & 3, r->origin + RulerPixels(stop.position, PpiX(), r->zoom));
        last = std::max<int32_t>(last, stop.position);
    }
    const int32_t interval = set->defaultDistance;
    // A zero interval would divide by zero below.
    if (interval <= 0) return;
    const int32_t right = r->columnWidth - r->rightIndent;
    // last starts at 0, so a negative left indent cannot make this negative.
    const int32_t from = std::max(last, r->leftIndent);
    // The first default mark is the next multiple strictly past from: with an interval of 720,
    // 1000 gives 1440 and 1440 gives 2160. The second limit matters when a negative right indent
    // puts right beyond the column.
    for (int32_t at = (from / interval + 1) * interval; at < right && at <= r->columnWidth; at += interval) {
        const int32_t x = r->origin + RulerPixels(at, PpiX(), r->zoom);
        MoveToEx(dc, x, 20, nullptr);
        // One past the base line, because the end point is not drawn.
        LineTo(dc, x, kBaseLine + 1);
    }
}

}  // namespace

void PaintTabIcon(HDC dc, int kind, int32_t x) {
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    const int top = kTabIconTop, foot = kTabIconTop + 6;
    // The stem is common to all kinds. FillRect excludes the right and bottom edges, so at x 100
    // it covers columns 100 and 101, rows 10 to 17.
    Fill(dc, x, top, x + 2, foot + 2, black);
    switch (kind) {
        case 0:
            Fill(dc, x, foot, x + 6, foot + 2, black);
            break;
        case 2:
            Fill(dc, x - 5, foot, x + 2, foot + 2, black);
            break;
        default:
            Fill(dc, x - 4, foot, x + 6, foot + 2, black);
            if (kind == 3) Fill(dc, x + 4, top + 2, x + 6, top + 4, black);
            break;
    }
}

// The three shapes sit at different heights, so markers at the same x stay distinguishable: first
// indent on top, left or right indent below it, and the block for both indents at the bottom.
void PaintIndentMarker(HDC dc, int kind, int32_t x, int hollow) {
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    HBRUSH fill = hollow ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)) : CreateSolidBrush(SysColour(COLOR_BTNFACE));
    HGDIOBJ oldBrush = SelectObject(dc, fill);
    if (kind == kRulerDragBothIndents) {
        Rectangle(dc, x - 4, 20, x + 5, 25);
    } else if (kind == kRulerDragFirstIndent) {
        const POINT down[] = {{x - 4, 4}, {x + 4, 4}, {x + 4, 7}, {x, 11}, {x - 4, 7}};
        Polygon(dc, down, 5);
    } else {
        const POINT up[] = {{x, 14}, {x + 4, 18}, {x + 4, 20}, {x - 4, 20}, {x - 4, 18}};
        Polygon(dc, up, 5);
    }
    // The created brush has to be out of the device context before it is deleted; the hollow one
    // is a stock brush and is not deleted.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    if (!hollow) DeleteObject(fill);
}

void PaintHorizontalRuler(const HorizontalRuler* r, HDC dc) {
    RECT client;
    GetClientRect(r->window, &client);
    const int width = client.right;
    const Brushes brushes;
    const bool text = !r->objectMode;
    const int32_t columnEnd = r->origin + RulerPixels(r->columnWidth, PpiX(), r->zoom);
    Fill(dc, 0, 0, width, kBaseLine, brushes.face);
    if (text) Fill(dc, r->origin, kBandTop, columnEnd, kColumnBottom, brushes.white);
    Fill(dc, 0, kBaseLine, width, kBaseLine + 1, brushes.black);
    const RECT band = {0, kBandTop, width, kBandBottom + 1};
    // Framing after the white column fill keeps the band's edges visible across the column.
    FrameRect(dc, &band, brushes.shadow);
    Fill(dc, 1, kBandBottom - 1, width - 1, kBandBottom, brushes.highlight);
    if (text) {
        Fill(dc, r->origin, kBandTop + 1, columnEnd, kBandTop + 2, brushes.black);
        Fill(dc, r->origin, kBandTop + 1, r->origin + 1, kBandBottom - 1, brushes.black);
        Fill(dc, columnEnd, kBandTop + 1, columnEnd + 1, kBandBottom - 1, brushes.black);
    }
    HGDIOBJ oldFont = SelectObject(dc, RulerFont());
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0);
    // PaintScale passes the centre of a number as x and relies on this alignment.
    SetTextAlign(dc, TA_CENTER | TA_BASELINE);
    PaintScale(r, dc, width);
    if (text && r->tabSet) PaintTabs(r, dc);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldFont);
    if (!text) return;
    auto at = [&](int32_t units) { return r->origin + RulerPixels(units, PpiX(), r->zoom); };
    PaintIndentMarker(dc, kRulerDragLeftIndent, at(r->leftIndent), r->leftMixed);
    PaintIndentMarker(dc, kRulerDragBothIndents, at(r->leftIndent), r->leftMixed);
    // firstOffset counts from the left indent, not from the column edge, so a hanging first line
    // has a negative offset.
    PaintIndentMarker(dc, kRulerDragFirstIndent, at(r->leftIndent + r->firstOffset), r->firstMixed);
    PaintIndentMarker(dc, kRulerDragRightIndent, at(r->columnWidth - r->rightIndent), r->rightMixed);
}

void PaintVerticalRuler(const VerticalRuler* r, HDC dc) {
    RECT client;
    GetClientRect(r->window, &client);
    const int height = client.bottom, top = r->topClip;
    const Brushes brushes;
    // The corner above the scale, beside the horizontal ruler, stays plain grey.
    Fill(dc, 0, 0, kVerticalBand + 1, top, brushes.face);
    Fill(dc, 0, top, kVerticalBand, height, brushes.face);
    Fill(dc, kVerticalBand, top, kVerticalBand + 1, height, brushes.black);
    const RECT band = {0, top, kVerticalBand, height};
    FrameRect(dc, &band, brushes.shadow);
    Fill(dc, 1, top + 1, 2, height - 1, brushes.highlight);
    // The scale needs a positive zoom; the background is already complete at this point.
    if (r->zoom <= 0) return;
    const bool metric = MetricUnits();
    const RulerScale scale = {r->subdivisions > 0 ? r->subdivisions : 1, r->labelInterval > 0 ? r->labelInterval : 1};
    const int64_t step = RulerTickStep(scale, metric);
    HGDIOBJ oldFont = SelectObject(dc, RulerFont());
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0);
    SetTextAlign(dc, TA_CENTER | TA_BASELINE);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    // Brings the pixel gap into the units of u, so that numbers near the page's bottom edge are
    // dropped.
    const int32_t noNumberBelow = r->pageHeight - MulDivRound(kVerticalRulerNumberGap, r->zoom, PpiY());
    // At least 1, since it is a divisor and the step of the page loop.
    const int32_t advance = std::max(1, r->pageHeight + r->pageGap);
    // Pages wholly above the window are skipped without walking their ticks.
    int32_t pageTop = r->firstPageTop;
    // For a top of -30000, height 13200 and advance 13320, the bottom is at -16800, so one page is
    // skipped and the top becomes -16680. That page can still lie above the window; its ticks fail
    // the test on y.
    if (pageTop + r->pageHeight < 0) pageTop += (-(pageTop + r->pageHeight) / advance) * advance;
    for (; top + RulerPixels(pageTop, PpiY(), r->zoom) < height; pageTop += advance) {
        // The index restarts for each page, so numbering begins again at zero.
        for (int32_t i = 0;; ++i) {
            const int32_t u = TickUnits(0, step, i);
            if (u > r->pageHeight) break;
            const int32_t y = top + RulerPixels(pageTop + u, PpiY(), r->zoom);
            if (y >= height) break;
            if (y < top + 2) continue;
            const int32_t sub = i % scale.subdivisions, unit = i / scale.subdivisions;
            if (sub == 0 && unit % scale.labelInterval == 0) {
                WCHAR number[12];
                const int length = NumberText(unit, number);
                const int baseline = y + metrics.tmHeight / 2;
                // The text top must stay clear of the band's frame: with a height of 12 and an
                // ascent of 10, y at top + 5 puts it at top + 1, and the number is skipped.
                if (baseline - metrics.tmAscent < top + 2 || u >= noNumberBelow) continue;
                ExtTextOutW(dc, kVerticalBand / 2 + (length == 1 ? 1 : 0), baseline, 0, nullptr, number,
                            static_cast<UINT>(length), nullptr);
            } else if (scale.subdivisions >= 2 && sub * 2 == scale.subdivisions) {
                MoveToEx(dc, 6, y, nullptr);
                LineTo(dc, 13, y);
            } else {
                MoveToEx(dc, 8, y, nullptr);
                LineTo(dc, 11, y);
            }
        }
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldFont);
}
