/*
 * Supplies a palette of 16 colours, one of 256, and a curve that turns a grey level into a tone.
 * The 16 colours and the curve are constant tables, while the 256 are computed once, largely from
 * rings of hues, with single entries then replaced by fixed colours. Callers get pointers to
 * shared read-only tables and must not free them.
 */
#include "pictures/fixed_palettes.h"

namespace {

// RGBQUAD stores blue first, so the arguments change places here.
constexpr RGBQUAD Rgb(int red, int green, int blue) {
    return RGBQUAD{static_cast<BYTE>(blue), static_cast<BYTE>(green), static_cast<BYTE>(red), 0};
}

// A pixel's value is its index here, so the order matters: 7 is the lighter grey and 8 the darker.
const RGBQUAD kSixteen[16] = {Rgb(0, 0, 0),       Rgb(0, 0, 128),   Rgb(0, 128, 0),   Rgb(0, 128, 128),
                              Rgb(128, 0, 0),     Rgb(128, 0, 128), Rgb(128, 128, 0), Rgb(192, 192, 192),
                              Rgb(128, 128, 128), Rgb(0, 0, 255),   Rgb(0, 255, 0),   Rgb(0, 255, 255),
                              Rgb(255, 0, 0),     Rgb(255, 0, 255), Rgb(255, 255, 0), Rgb(255, 255, 255)};

// Rows of 16 levels, from level 0.
const uint8_t kToneCurve[256] = {
    1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,
    1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   2,   3,   4,   5,   6,
    7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26,  27,  28,
    29,  30,  31,  32,  32,  33,  34,  35,  35,  36,  37,  39,  39,  40,  41,  42,  43,  44,  45,  46,  47,  47,
    48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  58,  58,  59,  60,  61,  62,  63,  64,  65,  66,  67,  68,
    69,  70,  71,  72,  73,  74,  75,  76,  77,  78,  80,  81,  82,  83,  85,  86,  87,  88,  89,  90,  91,  93,
    94,  95,  96,  97,  99,  100, 101, 102, 103, 105, 106, 107, 108, 110, 112, 114, 115, 116, 118, 120, 122, 124,
    126, 128, 130, 132, 134, 136, 138, 140, 143, 145, 147, 149, 152, 154, 156, 159, 161, 164, 166, 169, 171, 174,
    176, 178, 179, 181, 183, 185, 186, 188, 189, 190, 192, 194, 196, 198, 200, 202, 204, 206, 208, 210, 212, 214,
    217, 219, 221, 224, 227, 230, 232, 235, 237, 239, 242, 245, 248, 251, 254, 254, 254, 254, 254, 254, 254, 254,
    254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254,
    254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254};

// A colour of a ring of 24 hues (red, yellow, green, cyan, blue, magenta and
// back to red) between a high and a low channel value.
RGBQUAD RingColour(int position, int high, int low) {
    // Each segment takes four steps and moves one channel while the other two stay put. Position 5
    // between 252 and 208 is step 1 of segment 1: red falls to 252 - 44 / 4 = 241, giving (241,
    // 252, 208). Position 24 wraps round to red.
    const int step = position % 4, segment = (position / 4) % 6;
    const int rising = low + (high - low) * step / 4, falling = high - (high - low) * step / 4;
    switch (segment) {
        case 0:
            return Rgb(high, rising, low);
        case 1:
            return Rgb(falling, high, low);
        case 2:
            return Rgb(low, high, rising);
        case 3:
            return Rgb(low, falling, high);
        case 4:
            return Rgb(rising, low, high);
        default:
            return Rgb(high, low, falling);
    }
}

// The order of the steps matters, because later ones overwrite entries that the loops have filled.
struct FullPalette {
    RGBQUAD entries[256];
    FullPalette() {
        const RGBQUAD basic[16] = {Rgb(0, 0, 0),       Rgb(192, 0, 0),     Rgb(0, 192, 0),   Rgb(192, 192, 0),
                                   Rgb(0, 0, 192),     Rgb(192, 0, 192),   Rgb(0, 192, 192), Rgb(192, 192, 192),
                                   Rgb(192, 220, 192), Rgb(164, 200, 240), Rgb(128, 0, 0),   Rgb(0, 128, 0),
                                   Rgb(128, 128, 0),   Rgb(0, 0, 128),     Rgb(128, 0, 128), Rgb(0, 128, 128)};
        for (int i = 0; i < 16; ++i) entries[i] = basic[i];
        // Eight rings of falling lightness.
        for (int i = 16; i <= 196; ++i) {
            const int level = (i - 16) / 24;
            // Going from level 0 to 7, high falls from 244 to 103 and low from 170 to 14. The + 1
            // starts a ring one step past red, so entry 16 is (244, 188, 170) and a full ring ends
            // on red.
            entries[i] = RingColour((i - 16) % 24 + 1, 244 - level * 141 / 7, 170 - level * 156 / 7);
        }
        // The darkest ring has room for just 13 hues, entries 184 to 196, and this colour takes
        // the place of its last one.
        entries[196] = Rgb(103, 14, 58);
        const int greys[9] = {48, 71, 95, 119, 143, 167, 190, 214, 238};
        for (int i = 0; i < 9; ++i) entries[197 + i] = Rgb(greys[i], greys[i], greys[i]);
        // Thirty entries run past the 24 hues, so 230 to 234 repeat 206 to 210 as the loop
        // computes them; the two end entries are replaced below.
        for (int i = 206; i <= 235; ++i) entries[i] = RingColour(i - 206, 252, 208);
        entries[206] = Rgb(249, 219, 208);
        entries[235] = Rgb(239, 252, 226);
        const RGBQUAD last[10] = {Rgb(255, 251, 240), Rgb(160, 160, 164), Rgb(128, 128, 128), Rgb(255, 0, 0),
                                  Rgb(0, 255, 0),     Rgb(255, 255, 0),   Rgb(0, 0, 255),     Rgb(255, 0, 255),
                                  Rgb(0, 255, 255),   Rgb(255, 255, 255)};
        // The ten colours are stored twice, at 236 to 245 and at 246 to 255, so white is both 245
        // and 255.
        for (int i = 0; i < 10; ++i) entries[236 + i] = entries[246 + i] = last[i];
    }
};

}  // namespace

const RGBQUAD* SixteenColourPalette() { return kSixteen; }

const RGBQUAD* FullColourPalette() {
    // Built on the first call; later calls return the same entries.
    static const FullPalette palette;
    return palette.entries;
}

// Levels outside the table are clamped first: -5 reads entry 0 and 300 reads entry 255.
uint8_t ToneOfGrey(int grey) { return kToneCurve[grey < 0 ? 0 : grey > 255 ? 255 : grey]; }
