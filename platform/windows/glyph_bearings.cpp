// Glyph bearings measured by drawing each character white on black into a
// bitmap three advances wide and scanning its columns; the walks stop at the
// bitmap's edges, so an overhang is measured up to one advance on each side.
#include "platform/windows/glyph_bearings.h"

#include "base/text/strings.h"
#include "wince/api/gdi.h"

// CLR_INVALID has all its low 24 bits set and would pass the mask as white, so it is ruled out
// separately.
int ColumnHasInk(HDC dc, int x, int firstY, int lastY) {
    for (int y = firstY; y <= lastY; y++)
        if ((GetPixel(dc, x, y) & 0xFFFFFF) != 0 && GetPixel(dc, x, y) != CLR_INVALID) return 1;
    return 0;
}

int MeasureGlyphBearings(HDC dc, int first, int last, GlyphBearing* out) {
    HDC mem = CreateCompatibleDC(dc);
    if (!mem) return 1;
    HBRUSH black = CreateSolidBrush(0);
    // Without a pen, Rectangle fills with the brush and draws no outline.
    HGDIOBJ oldPen = SelectObject(mem, GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(mem, black);
    HGDIOBJ oldFont = SelectObject(mem, GetCurrentObject(dc, OBJ_FONT));
    SetBkMode(mem, OPAQUE);
    SetTextColor(mem, 0xFFFFFF);
    SetBkColor(mem, 0);
    HGDIOBJ firstBitmap = nullptr;
    HBITMAP bitmap = nullptr;
    for (int code = first; code <= last; code++) {
        GlyphBearing& b = out[code - first];
        char ch = static_cast<char>(code);
        WCHAR wide = 0;
        NarrowToWide(0, &ch, 1, &wide, 1);
        SIZE size = {0, 0};
        GetTextExtentExPointW(dc, &wide, 1, 0, nullptr, nullptr, &size);
        int w = size.cx, h = size.cy;
        // Stays in place for blanks, empty extents and a failed bitmap; like measured results, its
        // three parts add up to the advance.
        b = {0, 1, w - 1};
        if (code == ' ' || w <= 0 || h <= 0) continue;
        HBITMAP fresh = CreateCompatibleBitmap(dc, 3 * w, h);
        if (!fresh) continue;
        // The new bitmap is selected before the last one is deleted, because a bitmap still
        // selected into a DC cannot be deleted. The DC's original bitmap is remembered for the
        // end.
        HGDIOBJ previous = SelectObject(mem, fresh);
        if (!firstBitmap) firstBitmap = previous;
        if (bitmap) DeleteObject(bitmap);
        bitmap = fresh;
        Rectangle(mem, -1, -1, 3 * w + 1, h + 1);
        // Drawing at x = w puts the advance in the middle third, leaving one advance on either
        // side for overhang.
        ExtTextOutW(mem, w, 0, 0, nullptr, &wide, 1, nullptr);
        auto ink = [&](int x) { return x >= 0 && x < 3 * w && ColumnHasInk(mem, x, 0, h - 1); };
        int left;
        // Ink in the first column of the advance means a possible overhang, so the walk goes
        // outwards. With w = 10 and ink from column 8, x stops at 7 and left is -2.
        if (ink(w)) {
            int x = w - 1;
            while (ink(x)) x--;
            left = -(w - 1 - x);
        } else {
            int steps = 1;
            while (steps < w && !ink(w + steps)) steps++;
            if (steps >= w) continue;  // no ink inside the advance: blank
            left = steps;
        }
        // Mirrors the left side from the last column of the advance. With w = 10 and the last ink
        // in column 16, the walk from 18 stops at 16 and right is 3; with left -2 the ink width is
        // 9.
        int e = 2 * w - 1, right;
        if (ink(e)) {
            int x = e + 1;
            while (ink(x)) x++;
            right = -(x - e - 1);
        } else {
            int x = e - 1;
            while (x > w && !ink(x)) x--;
            right = e - x;
        }
        b = {left, w - left - right, right};
    }
    // The original objects go back first, so that the last bitmap and the brush are no longer
    // selected when they are deleted.
    if (firstBitmap) SelectObject(mem, firstBitmap);
    if (bitmap) DeleteObject(bitmap);
    SelectObject(mem, oldFont);
    SelectObject(mem, oldBrush);
    SelectObject(mem, oldPen);
    DeleteObject(black);
    DeleteDC(mem);
    return 1;
}
