/*
 * Draws a sample with its border lines and lets taps select the sides to change. Paint turns line
 * widths and distances into pixels, draws the sample and stores the resulting rectangles in
 * data->hits; Click tests taps against those rectangles, so it depends on an earlier Paint. A
 * changed selection causes a repaint and a WM_COMMAND to the parent window. Hit zones and drawn
 * lines use the same width conversion, which keeps them in step. The window class and the arrow
 * icons are set up once and shared between previews.
 */
#include "formatdialogs/border_preview.h"

#include <algorithm>

#include "base/numbers/muldiv.h"
#include "dialogs/field_tables.h"
#include "document/formats/palette.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int16_t kWidthUnset = static_cast<int16_t>(0x8000);
constexpr int32_t kUnsetLinePixels = 2;
constexpr WPARAM kShiftKey = MK_SHIFT;
constexpr int kNotifySelectionChanged = 2;
constexpr int32_t kHitSlack = 4;  // a tap this near a line still hits it
constexpr uint32_t kDarkRed = RGB(127, 0, 0);
constexpr uint32_t kMixedLineColour = RGB(0xC0, 0xC0, 0xC0);

// The page's field records the preview reads (see the borders page).
constexpr int kLeftDistanceRecord = 10;  // then top, right, bottom
constexpr int kExtentRecord = 14;

// The paragraph sample: the bars of a paragraph, their right ends short of
// the right edge by these, a first-line indent and the bottom bars stop at.
constexpr int32_t kBarShort[6] = {10, 6, 9, 12, 35, 40};
constexpr int32_t kBarCount = 6, kBarHeight = 4, kBarStep = 7, kBarIndent = 15, kBarsEnd = 104;

HICON arrows[4];  // left, right, up, down
// The values index arrows and must keep the order of the ids in RegisterBorderPreviewClass.
enum Arrow { kArrowLeft, kArrowRight, kArrowUp, kArrowDown };

const char kClassName[] = "VLBDRDLG";

bool Shown(const Border& b) { return b.kind != kBorderNone; }

// The distances from the page's fields in pixels (left, top, right, bottom); 0 where a field shows no value.
void DistancePixels(const BorderPreviewData* d, int32_t* out) {
    for (int i = 0; i < 4; ++i) out[i] = 0;
    if (d->mode != kPreviewParagraph || !d->fieldTable) return;
    for (int i = 0; i < 4; ++i) {
        const FieldRecord& f = d->fieldTable[kLeftDistanceRecord + i];
        if (!(f.flags & kFieldUndefined)) out[i] = LinePixels(f.value);
    }
}

// Pixels of the second part of a double line: its gap and second width.
int32_t DoubleExtra(const Border& b) {
    return b.kind == kBorderDouble ? LinePixels(b.gap) + LinePixels(b.outerWidth) : 0;
}

BrushRecord* LineBrush(const BorderPreviewData* d, const Border& line, BrushRecord* mixed) {
    // The caller owns mixed and gets it back for a line with unset parts. Otherwise the document's
    // palette is selected first, because the line's colour is looked up in it.
    if (IsMixedLine(&line)) return mixed;
    SelectDocumentPalette(d->document);
    return GetPaletteBrush(nullptr, line.colour);
}

void Fill(DrawingContext* c, int32_t l, int32_t t, int32_t r, int32_t b, BrushRecord* brush) {
    const RECT rect = {l, t, r, b};
    FillRectangleWith(c, &rect, brush);
}

}  // namespace

// 1200 units of width make 72 pixels: 50 gives 3, and 5 rounds to 0.
int32_t LinePixels(int16_t width) {
    if (width == kWidthUnset) return kUnsetLinePixels;
    return MulDivRound(width, 72, 1200);
}

// A width other than 0 gives at least 1 pixel: 5 gives 1 here but 0 in LinePixels.
int32_t LineBandPixels(int16_t width) {
    if (width == 0) return 0;
    return std::max<int32_t>(1, MulDivRound(width, 72, 1200));
}

// A double line of width 50, gap 50 and outer width 100 takes 3 + 3 + 6 = 12 pixels.
int32_t BorderPixels(const Border* b) {
    if (b->kind == kBorderNone) return 0;
    return LinePixels(b->width) + DoubleExtra(*b);
}

// Judges the parts that the kind uses: an unset width does not matter where there is no line, nor
// an unset gap for a single one.
bool IsMixedLine(const Border* b) {
    if (b->kind == kBorderKindUnset) return true;
    if (b->kind != kBorderNone && b->width == kWidthUnset) return true;
    return b->kind == kBorderDouble && (b->gap == kWidthUnset || b->outerWidth == kWidthUnset);
}

int RegisterBorderPreviewClass() {
    HINSTANCE instance = TheProgramFacts()->instance;
    WindowClassRecord record = {0,
                                ObjectWindowProc,
                                0,
                                4,
                                instance,
                                nullptr,
                                LoadAppCursor(instance, kArrowCursor),
                                reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(SYS_COLOR_INDEX_FLAG | COLOR_WINDOW)),
                                nullptr,
                                kClassName};
    WindowClassRecord known = {};
    // Looking the class up first and testing each icon lets the function run again without
    // registering or loading twice; the closing lookup makes the result nonzero just when the
    // class exists.
    if (!GetClassInfoNarrow(instance, kClassName, &known)) RegisterAppWindowClass(&record);
    const int ids[4] = {kIconPreviewArrowLeft, kIconPreviewArrowRight, kIconPreviewArrowUp, kIconPreviewArrowDown};
    for (int i = 0; i < 4; ++i)
        if (!arrows[i]) arrows[i] = LoadAppIcon(instance, ids[i]);
    return GetClassInfoNarrow(instance, kClassName, &known);
}

BorderPreview::BorderPreview() : data(nullptr), pageIndex(0) { EnsureLateInit(this); }

WindowObject* BorderPreview::LateInit(WindowObject* argument) {
    RegisterBorderPreviewClass();
    return argument;
}

LRESULT BorderPreview::DispatchMessageMap(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint = {};
            DrawingContext* context = BeginPaintDrawing(w, &paint);
            RECT client = {};
            GetClientRect(w, &client);
            // Begin and end stay paired even with no data; otherwise the window would remain
            // invalid and WM_PAINT would keep coming.
            if (context && data) Paint(context, client);
            EndPaintDrawing(w, &paint);
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            Click(static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)), wParam);
            return 0;
        default:
            return DefWindowProcW(w, message, wParam, lParam);
    }
}

void BorderPreview::Click(int32_t x, int32_t y, WPARAM keys) {
    if (!data || data->mode == kPreviewRectangle || data->mode == kPreviewEllipse) return;
    const PreviewGeometry& g = data->hits;
    const bool shift = (keys & kShiftKey) != 0;
    const int32_t before = data->selection;
    // Without Shift the selection starts from 0, so the XOR sets one side; with Shift it toggles a
    // side in the present set. Left, then Shift and top, gives both; Shift and top again leaves
    // left.
    int32_t selection = shift ? before : 0;
    const auto within = [](int32_t v, int32_t from, int32_t to) { return v >= from && v <= to; };
    // Left and right come first and ignore y, so corners go to them. With frameLeft 11 and a
    // 3-pixel line, outerLeft is 8 and x from 4 to 15 hits.
    if (within(x, g.outerLeft - kHitSlack, g.frameLeft + kHitSlack))
        selection ^= kSelectLeft;
    else if (within(x, g.frameRight - kHitSlack, g.outerRight + kHitSlack))
        selection ^= kSelectRight;
    else if (within(y, g.outerTop - kHitSlack, g.frameTop + kHitSlack))
        selection ^= kSelectTop;
    else if (data->mode == kPreviewParagraph && within(y, g.zoneTop, g.zoneBottom))
        selection ^= kSelectBetween;
    else if (within(y, g.frameBottom - kHitSlack, g.outerBottom + kHitSlack))
        selection ^= kSelectBottom;
    else if (!shift && within(x, g.outerLeft, g.outerRight) && within(y, g.outerTop, g.outerBottom))
        selection ^= kSelectOuter;
    data->selection = selection;
    // The new selection is stored before the message goes out, so the parent can read it at once;
    // an unchanged one causes neither repaint nor message.
    if (selection == before) return;
    if (window) InvalidateRect(window, nullptr, TRUE);
    HWND parent = window ? GetParent(window) : nullptr;
    if (parent) SendMessageW(parent, WM_COMMAND, MAKEWPARAM(kBorderPreviewId, kNotifySelectionChanged), 0);
}

void BorderPreview::Paint(DrawingContext* c, const RECT& client) {
    const int32_t L = client.left, T = client.top, R = client.right, B = client.bottom;
    BorderPreviewData* d = data;
    Border* lines = d->lines;
    // The card and its shadow.
    FrameRectangle(c, L, T, R - 1, B - 1, 1, 1, CachedBrush(kBrushBlack));
    Fill(c, R - 2, T + 1, R, B, CachedBrush(kBrushBlack));
    Fill(c, L + 1, B - 2, R, B, CachedBrush(kBrushBlack));

    int32_t dist[4];  // left, top, right, bottom
    DistancePixels(d, dist);
    PreviewGeometry& g = d->hits;
    RECT s = {L + 26, T + 26, R - 27, T + 110};
    if (d->mode == kPreviewParagraph) {
        const RECT inner = {L + 11, T + 11, R - 12, B - 10};
        FrameRectangle(c, inner.left, inner.top, inner.right, inner.bottom, 1, 1, CachedBrush(kBrushLightGrey));
        int32_t between = BorderPixels(&lines[kLineBetween]);
        // Room for the distances opens between the paragraphs just when the line has a thickness:
        // 3 pixels with top and bottom distances of 2 make 7.
        if (between != 0) between += dist[1] + dist[3];
        int32_t y = inner.top + 14, lastBottom = y;
        for (int paragraph = 0; paragraph < 2; ++paragraph) {
            for (int j = 0; j < kBarCount; ++j) {
                const int32_t left = inner.left + kBarIndent + (j == 0 ? kBarIndent : 0);
                Fill(c, left, y, inner.right - kBarIndent - kBarShort[j], y + kBarHeight, CachedBrush(kBrushLightGrey));
                lastBottom = y + kBarHeight;
                y += kBarStep;
                // A wider gap pushes the second paragraph down, so bars that would end below
                // kBarsEnd are left out. With T at 0 and no gap its bars start at 67 to 95; the
                // next, at 102, would end at 106.
                if (paragraph == 1 && y + kBarHeight > kBarsEnd) break;
            }
            if (paragraph == 0) {
                g.zoneTop = y - 3;
                g.zoneBottom = g.zoneTop + between + 3;
                y += between;
            }
        }
        s = {inner.left, inner.top + 14, inner.right, lastBottom};
        if (d->fieldTable) {
            const FieldRecord& extent = d->fieldTable[kExtentRecord];
            const int32_t stored = (extent.flags & kFieldUndefined) ? 0 : extent.value + 1;
            // Field value 1 is stored as 2 and pulls both sides in to the bars' indent; value 2 is
            // stored as 3 and takes 6 more off the right, where the longest bar ends.
            if (stored == 2 || stored == 3) {
                s.left += 15;
                s.right -= 15;
            }
            if (stored == 3) s.right -= 6;
        }
    }
    const bool outline = d->mode == kPreviewRectangle || d->mode == kPreviewEllipse;
    // Two nested rectangles: the frame is the sample plus the distances, and the outer one adds
    // the line thickness. With s.left 11, distance 2 and a 3-pixel line, frameLeft is 9 and
    // outerLeft 6.
    g.frameLeft = s.left - dist[0];
    g.frameTop = s.top - dist[1];
    g.frameRight = s.right + dist[2];
    g.frameBottom = s.bottom + dist[3];
    g.outerLeft = g.frameLeft - BorderPixels(&lines[kLineLeft]);
    g.outerTop = g.frameTop - BorderPixels(&lines[kLineTop]);
    g.outerRight = g.frameRight + BorderPixels(&lines[kLineRight]);
    g.outerBottom = g.frameBottom + BorderPixels(&lines[kLineBottom]);
    const int32_t zoneMiddle = (g.zoneTop + g.zoneBottom) / 2;
    if (!outline) {
        BrushRecord* red = CreateBrushRecordFrom(kBrushStyleSolid, kDarkRed, nullptr, 0);
        // The red guide goes in before the border lines, so a line on the same side covers it and
        // it stays visible where there is none.
        FrameRectangle(c, g.frameLeft - 1, g.frameTop - 1, g.frameRight + 1, g.frameBottom + 1, 1, 1, red);
        if (d->mode == kPreviewParagraph && !Shown(lines[kLineBetween]))
            Fill(c, g.frameLeft, zoneMiddle, g.frameRight, zoneMiddle + 1, red);
        FreeBrushRecord(red);
        const auto pair = [&](Arrow first, int32_t x1, int32_t y1, Arrow second, int32_t x2, int32_t y2) {
            if (arrows[first]) DrawIconAtPoint(c, x1, y1, arrows[first]);
            if (arrows[second]) DrawIconAtPoint(c, x2, y2, arrows[second]);
        };
        const int32_t sel = d->selection;
        if (sel & kSelectLeft)
            pair(kArrowDown, g.frameLeft - 4, g.outerTop - 9, kArrowUp, g.frameLeft - 4, g.outerBottom + 5);
        if (sel & kSelectRight)
            pair(kArrowDown, g.frameRight - 4, g.outerTop - 9, kArrowUp, g.frameRight - 4, g.outerBottom + 5);
        if (sel & kSelectTop)
            pair(kArrowRight, g.outerLeft - 9, g.frameTop - 4, kArrowLeft, g.outerRight + 5, g.frameTop - 4);
        if (sel & kSelectBottom)
            pair(kArrowRight, g.outerLeft - 9, g.frameBottom - 4, kArrowLeft, g.outerRight + 5, g.frameBottom - 4);
        if (sel & kSelectBetween)
            pair(kArrowRight, g.outerLeft - 9, zoneMiddle - 4, kArrowLeft, g.outerRight + 5, zoneMiddle - 4);
    }

    // LineBrush may hand out this brush for several lines, so it is freed after the last of them.
    BrushRecord* mixed = CreateBrushRecordFrom(kBrushStyleSolid, kMixedLineColour, nullptr, 0);
    // A horizontal line: side -1 above its reference, +1 below.
    const auto horizontal = [&](const Border& line, int32_t y, int side, bool reachDouble) {
        if (!Shown(line)) return;
        const Border &left = lines[kLineLeft], &right = lines[kLineRight];
        int32_t x0 = s.left, x1 = s.right, e = 0, f = 0;
        // The ends grow by the neighbouring line's width and distance so that the corners close.
        if (Shown(left)) x0 -= LinePixels(left.width) + dist[0];
        if (Shown(right)) x1 += LinePixels(right.width) + dist[2];
        // Extends the ends over a neighbour's second stroke; the line between paragraphs passes
        // false and stops at the inner strokes.
        if (reachDouble) {
            e = Shown(left) ? DoubleExtra(left) : 0;
            f = Shown(right) ? DoubleExtra(right) : 0;
        }
        BrushRecord* brush = LineBrush(d, line, mixed);
        const int32_t band = std::max<int32_t>(1, LinePixels(line.width));
        const int32_t top = side < 0 ? y - dist[1] - band : y + dist[3];
        if (line.kind != kBorderDouble) {
            Fill(c, x0 - e, top, x1 + f, top + band, brush);
            return;
        }
        // The inner stroke meets the inner strokes at the sides; the outer one extends by e and f
        // to the outer strokes. With y 25, no distance and 3 pixels each for width, gap and second
        // width, a top line fills 22 to 25 and 16 to 19.
        Fill(c, x0, top, x1, top + band, brush);
        const int32_t second = std::max<int32_t>(1, LinePixels(line.outerWidth));
        const int32_t gap = std::max<int32_t>(1, LinePixels(line.gap));
        const int32_t secondTop = side < 0 ? top - gap - second : top + band + gap;
        Fill(c, x0 - e, secondTop, x1 + f, secondTop + second, brush);
    };
    // The same construction for the sides: -1 places the line left of x, +1 right of it, and its
    // ends reach over the top and bottom lines.
    const auto vertical = [&](const Border& line, int32_t x, int side) {
        if (!Shown(line)) return;
        const Border &top = lines[kLineTop], &bottom = lines[kLineBottom];
        int32_t y0 = s.top, y1 = s.bottom, e = 0, f = 0;
        if (Shown(top)) {
            y0 -= LinePixels(top.width) + dist[1];
            e = DoubleExtra(top);
        }
        if (Shown(bottom)) {
            y1 += LinePixels(bottom.width) + dist[3];
            f = DoubleExtra(bottom);
        }
        BrushRecord* brush = LineBrush(d, line, mixed);
        const int32_t band = std::max<int32_t>(1, LinePixels(line.width));
        const int32_t left = side < 0 ? x - dist[0] - band : x + dist[2];
        if (line.kind != kBorderDouble) {
            Fill(c, left, y0 - e, left + band, y1 + f, brush);
            return;
        }
        Fill(c, left, y0, left + band, y1, brush);
        const int32_t second = std::max<int32_t>(1, LinePixels(line.outerWidth));
        const int32_t gap = std::max<int32_t>(1, LinePixels(line.gap));
        const int32_t secondLeft = side < 0 ? left - gap - second : left + band + gap;
        Fill(c, secondLeft, y0 - e, secondLeft + second, y1 + f, brush);
    };
    // The sample's edges are passed, not the frame's, because the lambdas add the distances
    // themselves; frame edges would count them twice.
    if (d->mode == kPreviewParagraph) horizontal(lines[kLineBetween], g.zoneTop + 2, 1, false);
    horizontal(lines[kLineTop], s.top, -1, true);
    horizontal(lines[kLineBottom], s.bottom, 1, true);
    vertical(lines[kLineLeft], s.left, -1);
    vertical(lines[kLineRight], s.right, 1);
    FreeBrushRecord(mixed);
}
