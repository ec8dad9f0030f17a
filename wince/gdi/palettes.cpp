// Palettes. The device shows true colour, so palettes only keep their
// entries; selecting and realising one changes no pixel.
#include "wince/gdi/dc.h"

using namespace wince;
using namespace wince::gdi;

HPALETTE CreatePalette(const LOGPALETTE* log) {
    // An empty palette is refused, so index 0 exists in any palette made here.
    if (!log || log->palNumEntries == 0) return nullptr;
    auto pal = std::make_unique<Palette>();
    pal->entries.assign(log->palPalEntry, log->palPalEntry + log->palNumEntries);
    return static_cast<HPALETTE>(AddObject(std::move(pal)));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE handle, BOOL) {
    Dc* dc = FindDc(hdc);
    Palette* pal = Find<Palette>(handle, Kind::Palette);
    if (!dc || !pal) return nullptr;
    // The handle is read before Release, which frees the outgoing palette if its deletion was
    // pending.
    HPALETTE old = dc->state.palette ? static_cast<HPALETTE>(dc->state.palette->handle) : nullptr;
    // Retaining the new palette first keeps its count above zero when it is the one already
    // selected.
    Retain(pal);
    Release(dc->state.palette);
    dc->state.palette = pal;
    return old;
}

UINT RealizePalette(HDC hdc) { return FindDc(hdc) ? 0 : GDI_ERROR; }

// Compares squared RGB distances. For (200, 0, 0), black is 40000 away and (255, 0, 0) is 3025, so
// the red entry wins; on a tie the lower index stays.
UINT GetNearestPaletteIndex(HPALETTE handle, COLORREF colour) {
    Palette* pal = Find<Palette>(handle, Kind::Palette);
    if (!pal) return CLR_INVALID;
    UINT best = 0;
    // Larger than the greatest possible distance, 3 x 255 x 255 = 195075, so the first entry is
    // always accepted.
    int best_distance = 1 << 30;
    for (size_t i = 0; i < pal->entries.size(); ++i) {
        const PALETTEENTRY& e = pal->entries[i];
        int dr = e.peRed - GetRValue(colour), dg = e.peGreen - GetGValue(colour), db = e.peBlue - GetBValue(colour);
        int d = dr * dr + dg * dg + db * db;
        if (d < best_distance) {
            best_distance = d;
            best = static_cast<UINT>(i);
        }
    }
    return best;
}

// In true colour a colour is its own nearest match; only the top byte is cleared.
COLORREF GetNearestColor(HDC hdc, COLORREF colour) { return FindDc(hdc) ? (colour & 0x00FFFFFF) : CLR_INVALID; }
