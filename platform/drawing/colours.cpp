// Tints toward white, colours matched to the display palette, and the
// application palette of palette-based displays.
#include <cstdlib>
#include <initializer_list>

#include "base/numbers/muldiv.h"
#include "platform/drawing/pens_brushes.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

// Null until InitDisplayPalette finds a palette-based display; the functions below then give plain
// colours or do nothing.
HPALETTE appPalette = nullptr;

int Distance(int a, int b) { return abs(a - b); }

// The distance from c to the closest of the six levels: 0x40 is 13 from 0x33 and 38 from 0x66, so
// it gives 13.
int NearestLevelDistance(int c) {
    static const int kLevels[] = {0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF};
    int best = 256;
    for (int level : kLevels) {
        int d = Distance(c, level);
        if (d < best) best = d;  // the lower level wins a tie
    }
    return best;
}

int NearestLevel(int c) {
    static const int kLevels[] = {0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF};
    int best = 0;
    for (int level : kLevels)
        if (Distance(c, level) < Distance(c, best)) best = level;
    return best;
}

// The differences are summed over the three components: 126, 128, 130 against 128 gives 2 + 0 + 2
// = 4 and passes.
bool NearGrey(int r, int g, int b, int v) { return Distance(r, v) + Distance(g, v) + Distance(b, v) < 5; }

// Each component near 0 or v.
bool NearBasic(int r, int g, int b, int v) {
    auto comp = [v](int c) { return Distance(c, 0) < Distance(c, v) ? Distance(c, 0) : Distance(c, v); };
    return comp(r) + comp(g) + comp(b) < 5;
}

}  // namespace

uint32_t TintColour(uint32_t colour, int percent) {
    // A tint percent comes from a byte of a brush or a document: beyond
    // 0..100 the components would leave 0..255 and wrap.
    if (percent < 0) percent = 0;
    if (percent > 100) percent = 100;
    // The tint scales the distance from white: 0 percent gives 255, 100 the component itself, and
    // 40 percent of a 0 component gives 255 - 102 = 153.
    int r = 255 - MulDivRound(percent, 255 - GetRValue(colour), 100);
    int g = 255 - MulDivRound(percent, 255 - GetGValue(colour), 100);
    int b = 255 - MulDivRound(percent, 255 - GetBValue(colour), 100);
    if (appPalette) return PaletteColour(r, g, b);
    return RGB(r, g, b);
}

// Decides whether GDI should match a colour to the palette. Colours near the basic ones stay
// plain; others are marked when they lie within a total distance of 4 from the six-level colours
// or the grey steps. For example 0x35, 0x66, 0x98 is 2 + 0 + 1 = 3 away and gets marked.
uint32_t PaletteColour(int red, int green, int blue) {
    uint32_t plain = RGB(red, green, blue);
    if (!appPalette) return plain;
    for (int v : {0x00, 0x80, 0xC0, 0xFF})
        if (NearGrey(red, green, blue, v)) return plain;
    if (NearBasic(red, green, blue, 0x80) || NearBasic(red, green, blue, 0xFF)) return plain;
    int distance = NearestLevelDistance(red) + NearestLevelDistance(green) + NearestLevelDistance(blue);
    // Components sharing a nearest level are judged by the finer greys instead: 0x40, 0x40, 0x42
    // is 41 from the level 0x33 but only 2 from the grey 0x40.
    if (NearestLevel(red) == NearestLevel(green) && NearestLevel(green) == NearestLevel(blue)) {
        static const int kGreys[] = {0x00, 0x0D, 0x1A, 0x26, 0x33, 0x40, 0x4D, 0x5A, 0x66, 0x73, 0x80,
                                     0x8D, 0x9A, 0xA6, 0xB3, 0xC0, 0xCD, 0xDA, 0xE6, 0xF3, 0xFF};
        for (int grey : kGreys) {
            distance = Distance(red, grey) + Distance(green, grey) + Distance(blue, grey);
            if (distance < 5) break;
        }
    }
    // The high byte 2 is the form PALETTERGB builds, which makes GDI use the closest entry of the
    // selected palette.
    return distance < 5 ? (plain | 0x02000000u) : plain;
}

// Returns -1 only without a device context; 0 also covers displays that have no palette.
int InitDisplayPalette() {
    HWND active = GetActiveWindow();
    HDC dc = GetDC(active);
    if (!dc) return -1;
    if (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) appPalette = static_cast<HPALETTE>(GetCurrentObject(dc, OBJ_PAL));
    ReleaseDC(active, dc);
    return 0;
}

// Leaves the palette selected in dc, unlike RealizeAppPalette, which puts the previous one back
// before releasing its own.
void SelectAppPalette(HDC dc) {
    if (!appPalette) return;
    SelectPalette(dc, appPalette, FALSE);
    RealizePalette(dc);
}

int RealizeAppPalette(HWND window) {
    if (!appPalette) return 0;
    HDC dc = GetDC(window);
    if (!dc) return 0;
    HPALETTE previous = SelectPalette(dc, appPalette, FALSE);
    UINT realised = RealizePalette(dc);
    SelectPalette(dc, previous, FALSE);
    ReleaseDC(window, dc);
    // 0 already stands for no palette or no device context, so a realisation that maps no entries
    // returns -1.
    return realised ? static_cast<int>(realised) : -1;
}

void FreeDisplayPalette() {
    if (appPalette) DeleteObject(appPalette);
    // Clearing the handle sends later calls back to plain colours instead of a deleted palette.
    appPalette = nullptr;
}
