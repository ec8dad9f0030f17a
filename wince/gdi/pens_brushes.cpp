// Pens and brushes.
#include "wince/gdi/objects.h"

using namespace wince;
using namespace wince::gdi;

HPEN CreatePenIndirect(const LOGPEN* log) {
    // The style is unsigned, so a negative one passed through CreatePen becomes a large number and
    // is refused here too.
    if (!log || log->lopnStyle > PS_INSIDEFRAME) return nullptr;
    auto pen = std::make_unique<Pen>();
    pen->log = *log;
    // A negative width is stored as 0, and y is cleared, so GetObjectW reports these values and
    // not the caller's.
    if (pen->log.lopnWidth.x < 0) pen->log.lopnWidth.x = 0;
    pen->log.lopnWidth.y = 0;
    return static_cast<HPEN>(AddObject(std::move(pen)));
}

HPEN CreatePen(int style, int width, COLORREF colour) {
    LOGPEN log{static_cast<UINT>(style), POINT{width, 0}, colour};
    return CreatePenIndirect(&log);
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    auto brush = std::make_unique<Brush>();
    brush->log = LOGBRUSH{BS_SOLID, colour, 0};
    return static_cast<HBRUSH>(AddObject(std::move(brush)));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF colour) {
    // BrushSource uses the stored hatch as an index into its six tiles, so values outside that
    // range make no brush.
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
    auto brush = std::make_unique<Brush>();
    brush->log = LOGBRUSH{BS_HATCHED, colour, static_cast<ULONG_PTR>(hatch)};
    return static_cast<HBRUSH>(AddObject(std::move(brush)));
}

// The pattern is the top-left 8 x 8 pixels of the bitmap, repeated when the
// bitmap is smaller; the brush keeps its own copy.
HBRUSH CreatePatternBrush(HBITMAP handle) {
    Bitmap* bm = Find<Bitmap>(handle, Kind::Bitmap);
    if (!bm || bm->width <= 0 || bm->height <= 0) return nullptr;
    // Brings in what the program wrote to the DIB section's own bits, so the pattern is not taken
    // from stale pixels.
    if (bm->dib && !bm->dib_direct) ImportDibBits(*bm);
    auto brush = std::make_unique<Brush>();
    brush->log = LOGBRUSH{BS_PATTERN, 0, 0};
    // The loop fills both tile and bits; this flag tells BrushSource which of them to use.
    brush->mono_pattern = bm->bits_pixel == 1;
    for (int y = 0; y < 8; ++y) {
        const uint32_t* row = bm->fb.row(y % bm->height);
        for (int x = 0; x < 8; ++x) {
            // The remainder repeats a small bitmap: with width 3, x from 0 to 7 reads columns 0,
            // 1, 2, 0, 1, 2, 0, 1.
            uint32_t p = row[x % bm->width] & 0xFFFFFF;
            brush->tile[y * 8 + x] = p;
            // Any non-black pixel sets its bit, counted from the left: x = 2 sets 0x80 >> 2 =
            // 0x20.
            if (p) brush->bits[y] = static_cast<uint8_t>(brush->bits[y] | (0x80 >> x));
        }
    }
    return static_cast<HBRUSH>(AddObject(std::move(brush)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* log) {
    if (!log) return nullptr;
    switch (log->lbStyle) {
        case BS_SOLID:
            return CreateSolidBrush(log->lbColor);
        case BS_NULL:
            // This is the shared stock brush, not a new object; deleting it succeeds and does
            // nothing.
            return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        case BS_HATCHED:
            return CreateHatchBrush(static_cast<int>(log->lbHatch), log->lbColor);
        case BS_PATTERN:
            // For this style lbHatch carries a bitmap handle, where BS_HATCHED keeps a hatch
            // number in it.
            return CreatePatternBrush(reinterpret_cast<HBITMAP>(log->lbHatch));
        default:
            return nullptr;
    }
}
