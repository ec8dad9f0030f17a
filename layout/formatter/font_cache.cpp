/*
 * Maps a document's character formats to realised fonts in a fixed slot table and tracks which
 * slot is selected for measuring and which for drawing. Both selection paths first get a slot from
 * GetCachedFont, which reuses a matching font or builds a spec and evicts the least recently used
 * one. Measuring also loads widths and metrics, while drawing only selects the font. The two
 * selections can share one context, so each path checks the other's record before it skips a
 * selection. A font is deselected before its slot is freed.
 */
#include "layout/formatter/font_cache.h"

#include <cstring>

#include "base/numbers/muldiv.h"
#include "document/formats/char_formats.h"
#include "document/model/document.h"
#include "layout/formatter/cache_stamps.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"

FontCacheSlot fontCache[kFontCacheSlots];
// Context NULL with slot -1 means nothing is loaded; the metrics then have no meaning.
MeasuringFont measuringFont = {nullptr, -1, nullptr, 0, 0, 0, 0, 0};

namespace {

constexpr int32_t kMinimumRaisedSize = 10;
// Indexes of 16-bit words within FontMetrics, so they depend on its field order.
constexpr int kMetricAscent = 1, kMetricExternalLeading = 3;

DrawingContext* drawingContext = nullptr;
int32_t drawingSlot = -1;

// A larger stamp means a more recent use; eviction compares these.
uint32_t NextStamp() { return ++TheCacheStamps()->cacheUseCounter; }

void ClearMeasuring() {
    measuringFont.context = nullptr;
    measuringFont.slot = -1;
    measuringFont.widths = nullptr;
}

// Makes the stock font current wherever the slot's font is selected.
void DeselectSlot(int slot) {
    if (measuringFont.slot == slot && measuringFont.context) {
        SetCurrentFont(measuringFont.context, nullptr);
        ClearMeasuring();
    }
    if (drawingSlot == slot && drawingContext) {
        SetCurrentFont(drawingContext, nullptr);
        drawingContext = nullptr;
        drawingSlot = -1;
    }
}

// Deselects first, since the record must not be freed while it is current in a context. Zeroing
// the slot sets its font to NULL, which marks it empty.
void EmptySlot(int slot) {
    DeselectSlot(slot);
    FreeFontRecord(fontCache[slot].font);
    std::memset(&fontCache[slot], 0, sizeof fontCache[slot]);
}

}  // namespace

FontSpec CharFormatFontSpec(const Document* document, const CharFormat& format) {
    FontSpec spec = {};
    // A document without a font table is measured in the device's default face.
    static const FontEntry kNoFont = {};
    // An index outside the font table falls back to the first entry.
    const FontEntry* entry = document->fonts.count == 0 ? &kNoFont
                             : (format.font >= 0 && format.font < document->fonts.count)
                                 ? &document->fonts.records[format.font]
                                 : &document->fonts.records[0];
    int32_t size = format.size;
    // Lowered text is scaled as well, since only a zero offset skips this. Size 40 at 50 percent
    // gives 20; size 16 gives 8, which is lifted to 10.
    if (format.offset != 0) {
        size = MulDivRound(size, format.raisedSize, 100);
        if (size < kMinimumRaisedSize) size = kMinimumRaisedSize;
    }
    spec.height = static_cast<int16_t>(size);
    spec.attributes =
        static_cast<uint16_t>(((entry->family & kFontFamilyMask) << kFontFamilyShift) | (format.attributes & 0x1FFF));
    spec.smallCapsSize = format.smallCaps;
    spec.spacing = format.scale;
    spec.width = format.width;
    spec.charSet = entry->charset;
    std::memcpy(spec.faceName, entry->name, sizeof entry->name);
    spec.faceName[sizeof spec.faceName - 1] = 0;
    return spec;
}

int GetCachedFont(Document* document, int index) {
    if (!ValidCharFormat(document, index)) return -1;
    CharFormat& format = document->charFormats.records[index];
    // ForgetReleasedFormatFonts takes a negative size as released, so asking for the font puts the
    // format back in use.
    if (format.size < 0) format.size = static_cast<int16_t>(-format.size);
    const auto key = static_cast<uint32_t>(index);
    // The remembered slot is only a hint and may since have gone to another format, so its key and
    // document are checked. A hit does not compare the format's contents.
    FontCacheSlot* hinted = &fontCache[format.fontSlot % kFontCacheSlots];
    if (hinted->font && hinted->charFormat == key && hinted->document == document) {
        hinted->stamp = NextStamp();
        return format.fontSlot % kFontCacheSlots;
    }
    int victim = -1;
    for (int i = 0; i < kFontCacheSlots; ++i) {
        FontCacheSlot& slot = fontCache[i];
        if (slot.font && slot.charFormat == key && slot.document == document) {
            slot.stamp = NextStamp();
            format.fontSlot = static_cast<uint8_t>(i);
            return i;
        }
        // The first empty slot wins and is then kept; otherwise the lowest stamp does. With stamps
        // 7, 3, empty, 1 the victim moves from slot 0 to 1 to 2 and stays there.
        if (!slot.font) {
            if (victim < 0 || fontCache[victim].font) victim = i;
        } else if (victim < 0 || (fontCache[victim].font && slot.stamp < fontCache[victim].stamp)) {
            victim = i;
        }
    }
    format.fontSlot = static_cast<uint8_t>(victim);
    const FontSpec spec = CharFormatFontSpec(document, format);
    // The old font goes before the new one is made, so a failed creation leaves the slot empty and
    // the hint pointing at it matches nothing.
    if (fontCache[victim].font) EmptySlot(victim);
    FontRecord* font = CreateFontRecord(document->fontContext, &spec);
    if (!font) return -1;
    fontCache[victim] = {key, document, font, NextStamp()};
    return victim;
}

int32_t GetBaselineShift(const Document* document, int index) {
    if (!ValidCharFormat(document, index)) return 0;
    const CharFormat& format = document->charFormats.records[index];
    if (format.offset == 0) return 0;
    const int32_t size = format.size < 0 ? -format.size : format.size;
    // The offset is a percentage of the unscaled size: size 120 becomes 200, and an offset of -33
    // then gives -66.
    return MulDivRound(MulDivRound(1200, size, 720), format.offset, 100);
}

int SelectCharFormatFont(Document* document, int index, DrawingContext* context) {
    const int slot = GetCachedFont(document, index);
    if (slot < 0 || !context) return 0;
    FontRecord* font = fontCache[slot].font;
    if (measuringFont.context == context && measuringFont.slot == slot) {
        // Drawing may have put another font into this same context since; the loaded metrics still
        // hold, so only the font is selected again.
        if (drawingContext == context && drawingSlot != slot) {
            SetCurrentFont(context, font);
            drawingSlot = slot;
        }
        return 1;
    }
    // Cleared here and given its context and slot only at the end, so a failure in between never
    // passes for a loaded font.
    ClearMeasuring();
    SetCurrentFont(context, font);
    const int32_t* widths = BuildCharWidthTable(context, font, 0, 0);
    FontMetrics metrics;
    if (!widths || !GetFontMetrics(context, font, &metrics)) return 0;
    const auto* words = reinterpret_cast<const uint16_t*>(&metrics);
    measuringFont.widths = widths;
    measuringFont.ascent = words[kMetricAscent] + words[kMetricExternalLeading];
    measuringFont.descent = metrics.height - metrics.ascent;
    measuringFont.firstCode = metrics.firstChar;
    measuringFont.codeCount = metrics.charCount;
    measuringFont.defaultCode = metrics.defaultChar;
    // MeasuredWidth uses the default code as an index without a further check, so it must lie in
    // the table. With first code 32 and 224 codes, a default of 0 becomes 32, index 0.
    if (measuringFont.defaultCode < measuringFont.firstCode ||
        measuringFont.defaultCode >= measuringFont.firstCode + measuringFont.codeCount)
        measuringFont.defaultCode = measuringFont.firstCode;
    const int32_t shift = GetBaselineShift(document, index);
    // The shift widens the side the text moves towards: -66 adds 66 to the descent, and +66 adds
    // 66 to the ascent.
    if (shift < 0) measuringFont.descent -= shift;
    if (shift > 0) measuringFont.ascent += shift;
    measuringFont.context = context;
    measuringFont.slot = slot;
    return 1;
}

int SelectFontOnly(Document* document, int index, DrawingContext* context) {
    const int slot = GetCachedFont(document, index);
    if (slot < 0 || !context) return 0;
    // A matching drawing record is not enough: measuring may have selected a different font into
    // this context afterwards.
    const bool measuringOther = measuringFont.context == context && measuringFont.slot != slot;
    if (drawingContext == context && drawingSlot == slot && !measuringOther) return 1;
    SetCurrentFont(context, fontCache[slot].font);
    // Measuring must load again after this, as its record no longer vouches for what the context
    // holds.
    if (measuringFont.context == context) ClearMeasuring();
    drawingContext = context;
    drawingSlot = slot;
    return 1;
}

// Both records are tested because one context can serve both uses. The fonts themselves stay
// cached.
void DetachFontCacheFromDC(DrawingContext* context) {
    if (measuringFont.context == context) {
        SetCurrentFont(context, nullptr);
        ClearMeasuring();
    }
    if (drawingContext == context) {
        SetCurrentFont(context, nullptr);
        drawingContext = nullptr;
        drawingSlot = -1;
    }
}

// Both selections are dropped even when they belong to another document; that document's fonts
// stay cached and are simply selected again on next use.
void FreeScreenFonts(Document* document) {
    if (measuringFont.context) SetCurrentFont(measuringFont.context, nullptr);
    if (drawingContext) SetCurrentFont(drawingContext, nullptr);
    ClearMeasuring();
    drawingContext = nullptr;
    drawingSlot = -1;
    for (int i = 0; i < kFontCacheSlots; ++i) {
        if (fontCache[i].font && (!document || fontCache[i].document == document)) EmptySlot(i);
    }
}

void ForgetReleasedFormatFonts(Document* document) {
    for (int32_t i = 0; i < document->charFormats.count; ++i) {
        const CharFormat& format = document->charFormats.records[i];
        if (format.size >= 0) continue;
        FontCacheSlot& slot = fontCache[format.fontSlot % kFontCacheSlots];
        // Slots are keyed by format index, so one left behind would be found by a new format given
        // the same index. The check keeps a stale hint from emptying a slot that now serves
        // another format.
        if (slot.font && slot.document == document && slot.charFormat == static_cast<uint32_t>(i))
            EmptySlot(format.fontSlot % kFontCacheSlots);
    }
}
