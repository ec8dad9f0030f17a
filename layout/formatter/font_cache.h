// The screen font cache: up to 128 realised fonts, one per (Document,
// CharFormat) pair, and which of them is selected into the measuring and the
// drawing context, so that selecting the same format again costs nothing.
#pragma once
#include <cstdint>

struct CharFormat;
struct Document;
struct DrawingContext;
struct FontRecord;
struct FontSpec;

constexpr int kFontCacheSlots = 128;

struct FontCacheSlot {
    uint32_t charFormat;
    Document* document;
    FontRecord* font;  // NULL = empty slot
    uint32_t stamp;
};

// What SelectCharFormatFont loaded for measuring.
struct MeasuringFont {
    DrawingContext* context;
    int32_t slot;
    const int32_t* widths;
    int32_t ascent, descent;  // document units, with the vertical position
    int32_t firstCode, codeCount, defaultCode;
};

extern FontCacheSlot fontCache[kFontCacheSlots];
extern MeasuringFont measuringFont;

// The advance of an 8-bit code in the measuring font.
inline int32_t MeasuredWidth(unsigned code) {
    const MeasuringFont& m = measuringFont;
    unsigned i = code - static_cast<unsigned>(m.firstCode);
    if (i >= static_cast<unsigned>(m.codeCount)) i = static_cast<unsigned>(m.defaultCode - m.firstCode);
    return m.widths[i];
}

// The font a character format asks for: its face, size (scaled when raised
// or lowered), attributes, scale and width.
FontSpec CharFormatFontSpec(const Document* document, const CharFormat& format);
// Slot of the format's font, made on a miss; -1 when it cannot be created.
int GetCachedFont(Document* document, int charFormat);
// Selects the format's font into the context and loads its widths and
// metrics for measuring; 1, 0 on failure.
int SelectCharFormatFont(Document* document, int charFormat, DrawingContext* context);
// Selects the format's font into the context for drawing; 1, 0 on failure.
int SelectFontOnly(Document* document, int charFormat, DrawingContext* context);
// Vertical position of the format's text (positive raises) in 1/1200 inch.
int32_t GetBaselineShift(const Document* document, int charFormat);
// Called before a context is released.
void DetachFontCacheFromDC(DrawingContext* context);
// Releases the cached fonts of one document, or of all with NULL.
void FreeScreenFonts(Document* document);
// Drops the slots of character formats released in the document's pool.
void ForgetReleasedFormatFonts(Document* document);
