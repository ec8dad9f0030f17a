/*
 * Turns shadings and line colours into drawing records and keeps the recent ones for reuse. Both
 * getters first select the owner's palette and resolve colours to RGB, then search their slots by
 * the resolved values, and on a miss free and refill the slot with the oldest stamp. The bitmaps
 * behind hatches and grey are made on first use and shared by the brushes. Returned records stay
 * the cache's property and hold good only until their slot is refilled or the caches are freed.
 */
#include "layout/formatter/brush_pen_cache.h"

#include "document/formats/borders.h"
#include "document/formats/palette.h"
#include "layout/formatter/cache_stamps.h"
#include "platform/drawing/pens_brushes.h"
#include "wince/api/gdi.h"

namespace {

constexpr int16_t kDefaultColour = static_cast<int16_t>(0x8000);
constexpr uint32_t kLightGrey = 0xC0C0C0;
constexpr uint32_t kGrey = 0x7F7F7F;
constexpr uint8_t kPatternTint = 1;
constexpr uint8_t kPatternGrey = 255;
constexpr uint8_t kFirstHatch = 2;
constexpr uint8_t kLastHatch = 14;
constexpr uint8_t kGreyPercent = 255;
// 14 - 2 + 1 = 13 hatches, which must match the rows of both tables.
constexpr int kHatchCount = kLastHatch - kFirstHatch + 1;

// Ink rows (set bits are drawn in the foreground colour) of the hatches 2-14:
// horizontal, vertical, both diagonals, cross, diagonal cross, their heavy
// forms, and dots. The light table draws every line one pixel thin.
constexpr uint8_t kHatchRows[2][kHatchCount][8] = {{{0xFF, 0xFF, 0, 0, 0, 0, 0, 0},
                                                    {0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0},
                                                    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},
                                                    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},
                                                    {0xFF, 0xFF, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0},
                                                    {0xC3, 0x66, 0x3C, 0x18, 0x3C, 0x66, 0xC3, 0x81},
                                                    {0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0},
                                                    {0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0},
                                                    {0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1},
                                                    {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83},
                                                    {0xFF, 0xFF, 0xFF, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0},
                                                    {0xE7, 0x7E, 0x3C, 0x3C, 0x7E, 0xE7, 0xC3, 0xC3},
                                                    {0xCC, 0xCC, 0, 0, 0xCC, 0xCC, 0, 0}},
                                                   {{0xFF, 0, 0, 0, 0, 0, 0, 0},
                                                    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},
                                                    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},
                                                    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
                                                    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},
                                                    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},
                                                    {0xFF, 0xFF, 0, 0, 0, 0, 0, 0},
                                                    {0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0},
                                                    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},
                                                    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},
                                                    {0xFF, 0xFF, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0},
                                                    {0xC3, 0x66, 0x3C, 0x18, 0x3C, 0x66, 0xC3, 0x81},
                                                    {0x88, 0, 0, 0, 0x88, 0, 0, 0}}};
constexpr uint8_t kGreyRows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};

// The key holds resolved colours, not palette indexes: two documents share a brush if their
// indexes give the same RGB, and a palette change leads to a new entry instead of a stale match.
struct BrushSlot {
    BrushRecord* brush;
    uint32_t foreground, background;
    uint8_t pattern, percent, percent2;
    bool light;
    uint32_t stamp;
};

struct PenSlot {
    PenRecord* pen;
    int32_t width;
    uint32_t colour;
    uint32_t stamp;
};

// Static storage starts zeroed, so an unused slot has a null record and stamp 0.
BrushSlot brushSlots[kBrushPenCacheSlots];
PenSlot penSlots[kBrushPenCacheSlots];
HBITMAP greyPattern = nullptr;
HBITMAP hatchPatterns[2][kHatchCount];

// Counting up before use makes the first stamp 1, above the 0 of an unused slot.
uint32_t NextStamp() { return ++TheCacheStamps()->cacheUseCounter; }

// A pattern bitmap: its 0 bits take the brush's foreground colour.
HBITMAP MakePattern(const uint8_t* inkRows) {
    uint8_t bits[16] = {};
    // CreateBitmap wants rows padded to 16 bits, so the 8 pixels go in the even byte and the odd
    // one stays 0. The ink is inverted: 0xC0 becomes 0x3F, whose two leading 0 bits draw in the
    // foreground.
    for (int row = 0; row < 8; ++row) bits[2 * row] = static_cast<uint8_t>(~inkRows[row]);
    return CreateBitmap(8, 8, 1, 1, bits);
}

HBITMAP GreyPattern() {
    if (!greyPattern) greyPattern = MakePattern(kGreyRows);
    return greyPattern;
}

HBITMAP HatchPattern(uint8_t pattern, bool light) {
    // The pattern must lie in 2 to 14: 5 uses index 3. A bitmap that could not be made leaves the
    // slot null and is tried again next time.
    HBITMAP& slot = hatchPatterns[light ? 1 : 0][pattern - kFirstHatch];
    if (!slot) slot = MakePattern(kHatchRows[light ? 1 : 0][pattern - kFirstHatch]);
    return slot;
}

template <typename Slot>
Slot& LeastRecentlyUsed(Slot* slots) {
    Slot* victim = &slots[0];
    for (int i = 1; i < kBrushPenCacheSlots; ++i) {
        // Strictly less keeps the lowest index on equal stamps, so unused slots with stamp 0 fill
        // from the front before a record is given up.
        if (slots[i].stamp < victim->stamp) victim = &slots[i];
    }
    return *victim;
}

}  // namespace

BrushRecord* GetShadingBrush(Document* owner, const Shading* shading, bool light) {
    if (!shading || shading->pattern == 0) return nullptr;
    const uint8_t pattern = shading->pattern;
    // This turns away 15 to 254 and so guards the table index in HatchPattern.
    if (pattern > kLastHatch && pattern != kPatternGrey) return nullptr;
    // Must come before the colour lookups, which pass no document of their own.
    SelectDocumentPalette(owner);
    const uint32_t foreground =
        shading->foreground == kDefaultColour ? kLightGrey : GetPaletteColor(nullptr, shading->foreground);
    const uint32_t background =
        shading->background == kDefaultColour ? kGrey : GetPaletteColor(nullptr, shading->background);
    for (BrushSlot& slot : brushSlots) {
        if (slot.brush && slot.foreground == foreground && slot.background == background && slot.pattern == pattern &&
            slot.percent == shading->percent && slot.percent2 == shading->percent2 && slot.light == light) {
            slot.stamp = NextStamp();
            return slot.brush;
        }
    }
    // Solid foreground is the starting point, and it stays for a tint whose percent is 100 to 254;
    // 0 gives white, 1 to 99 a tint pattern and 255 the grey checkerboard.
    BrushDescription description = {kBrushStyleSolid, foreground, nullptr, background};
    if (pattern == kPatternTint) {
        const uint8_t percent = shading->percent;
        if (percent == 0) {
            description.colour = 0xFFFFFF;
        } else if (percent == kGreyPercent) {
            description = {kBrushStylePattern, foreground, GreyPattern(), background};
        } else if (percent < 100) {
            description = {kBrushStyleTint, foreground, TintPattern(percent), background};
        }
    } else if (pattern == kPatternGrey) {
        description = {kBrushStylePattern, foreground, GreyPattern(), background};
    } else {
        description = {kBrushStylePattern, foreground, HatchPattern(pattern, light), background};
    }
    BrushSlot& slot = LeastRecentlyUsed(brushSlots);
    // The old brush is released before its slot is overwritten; pointers to it handed out earlier
    // are dead from here.
    if (slot.brush) FreeBrushRecord(slot.brush);
    slot = BrushSlot{CreateBrushRecord(&description),
                     foreground,
                     background,
                     pattern,
                     shading->percent,
                     shading->percent2,
                     light,
                     NextStamp()};
    return slot.brush;
}

PenRecord* GetCachedPen(Document* owner, int32_t width, int32_t colour) {
    SelectDocumentPalette(owner);
    const uint32_t rgb = GetPaletteColor(nullptr, colour);
    for (PenSlot& slot : penSlots) {
        if (slot.pen && slot.width == width && slot.colour == rgb) {
            slot.stamp = NextStamp();
            return slot.pen;
        }
    }
    PenSlot& slot = LeastRecentlyUsed(penSlots);
    if (slot.pen) FreePenRecord(slot.pen);
    // A pen that could not be made is stored as null; the test of slot.pen above then makes the
    // next request try again.
    slot = PenSlot{CreatePenRecord(0, width, rgb), width, rgb, NextStamp()};
    return slot.pen;
}

void FreeBrushAndPenCaches() {
    for (BrushSlot& slot : brushSlots) {
        if (slot.brush) FreeBrushRecord(slot.brush);
        // Clearing the whole slot also puts the stamp back to 0, so that it is refilled first.
        slot = BrushSlot{};
    }
    for (PenSlot& slot : penSlots) {
        if (slot.pen) FreePenRecord(slot.pen);
        slot = PenSlot{};
    }
}
