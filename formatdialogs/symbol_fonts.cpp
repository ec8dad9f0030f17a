/*
 * Makes a font for a cell by creating it at one height after another and measuring each, with the
 * face, family and character set looked up from a font name.
 */
#include "formatdialogs/symbol_fonts.h"

#include <cstring>

#include "document/formats/char_formats.h"
#include "platform/drawing/font_list.h"
#include "platform/drawing/fonts.h"

namespace {

constexpr int kMaxFontSteps = 16;
constexpr int32_t kFitSlack = 2;

}  // namespace

// Accepts a realised height within 2 of the cell, so 38 to 42 for a cell of 40. If 40 realises 36
// and 41 realises 43, it stops and keeps the 43. After 16 steps the last font stays, and spec
// keeps the last height tried.
FontRecord* MakeFittedFont(DrawingContext* context, FontSpec* spec, int32_t cellHeight) {
    FontRecord* font = nullptr;
    int32_t k = 0, lastDifference = 0;
    for (int step = 0; step < kMaxFontSteps; step++) {
        FreeFontRecord(font);
        spec->height = static_cast<int16_t>(cellHeight + k);
        font = CreateFontRecord(context, spec);
        FontMetrics metrics = {};
        if (!font || !GetFontMetrics(context, font, &metrics)) break;
        const int32_t difference = metrics.height - cellHeight;
        if (difference >= -kFitSlack && difference <= kFitSlack) break;
        // Too big right after too small: no height fits, the bigger one stays.
        if (difference > kFitSlack && step > 0 && lastDifference < -kFitSlack) break;
        k += difference < -kFitSlack ? 1 : -1;
        lastDifference = difference;
    }
    return font;
}

FontRecord* MakeSymbolFont(DrawingContext* context, const char* name, int32_t cellHeight) {
    FontSpec spec = {};
    spec.spacing = spec.width = 50;
    FontEntry entry = {};
    ResolveFontName(&entry, name);
    std::strncpy(spec.faceName, entry.name, sizeof spec.faceName - 1);
    // A name that is not installed leaves attributes and character set at 0.
    if (const FontEntry* installed = FindSystemFont(name)) {
        spec.attributes = static_cast<uint16_t>((installed->family & kFontFamilyMask) << kFontFamilyShift);
        spec.charSet = installed->charset;
    }
    return MakeFittedFont(context, &spec, cellHeight);
}
