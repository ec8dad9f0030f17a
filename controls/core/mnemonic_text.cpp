/*
 * Measures and draws captions in which '&' marks a mnemonic. Measuring takes the marking signs off
 * the width of the raw text. Drawing copies the text without them, notes where the marked
 * characters land, draws the copy in one go and then underlines the noted characters. Both treat
 * pairs and a lone '&' at the end alike, so the measured width fits what is drawn.
 */
#include "controls/core/mnemonic_text.h"

#include "base/memory/allocator.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/interface_fonts.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/display_kind.h"

namespace {
constexpr int kVisibleBuffer = 256;
constexpr int kMaxMnemonics = 8;

int32_t WidthOf(DrawingContext* context, const char* text, int length) {
    if (length <= 0) return 0;
    int32_t width = 0, height = 0;
    MeasureText(context, text, length, &width, &height);
    return width;
}

void Underline(DrawingContext* context, PenRecord* pen, int32_t x, int32_t row, int32_t width) {
    PenRecord* old = SetContextPen(context, pen);
    MovePenTo(context, x, row);
    DrawLineTo(context, x + width, row);
    SetContextPen(context, old);
}
}  // namespace

int MeasureMnemonicText(DrawingContext* context, const char* text, int length, SIZE* outSize) {
    int32_t width = 0, height = 0;
    MeasureText(context, text, length, &width, &height);
    int32_t ampersand = WidthOf(context, "&", 1);
    for (int i = 0; i < length; i++) {
        if (text[i] != '&') continue;
        // One sign's width goes for a single '&' and for a pair, whose second sign is skipped:
        // "&Open" counts as four characters, "R&&D" as three.
        width -= ampersand;
        if (i + 1 < length && text[i + 1] == '&') i++;
    }
    outSize->cx = width;
    outSize->cy = height;
    return 1;
}

void DrawMnemonicText(DrawingContext* context, int32_t x, int32_t y, uint32_t flags, const RECT* clip, const char* text,
                      int length, PenRecord* pen) {
    // Static texts reach 511 characters: a caption longer than the usual
    // buffer gets one of its own instead of running past it.
    char local[kVisibleBuffer] = {};
    // Removing signs never lengthens the text, so length + 1 is enough. Up to 255 characters fit
    // the local buffer; if the allocation fails, nothing is drawn.
    char* visible = length < kVisibleBuffer ? local : static_cast<char*>(MemAlloc(static_cast<uint32_t>(length) + 1));
    if (!visible) return;
    int mnemonics[kMaxMnemonics];
    int mnemonicCount = 0, n = 0;
    for (int i = 0; i < length; i++) {
        if (text[i] == '&') {
            if (i + 1 < length && text[i + 1] == '&') {
                visible[n++] = '&';
                i++;
            } else if (i + 1 < length && mnemonicCount < kMaxMnemonics) {
                // The position is counted in the visible text, not the source: "Save &As" notes 5,
                // the 'A'. After eight mnemonics the signs are still removed, but no more
                // underlines are kept.
                mnemonics[mnemonicCount++] = n;
            }
            continue;
        }
        visible[n++] = text[i];
    }
    DrawFormattedText(context, x, y, flags, clip, visible, n, nullptr, 0);
    if (mnemonicCount) {
        FontMetrics metrics = {};
        GetFontMetrics(context, context->currentFont, &metrics);
        // Puts the line midway below the baseline: ascent 12 and height 15 give y + 13.
        int32_t row = y + metrics.ascent + (metrics.height - metrics.ascent + 2) / 2 - 1;
        // The pens are compared by pointer, so embossing needs the cached grey pen itself, not
        // another pen of the same colour.
        bool emboss = pen == CachedPen(kPenGreyText) && (TheDisplayFacts()->displayFlags & kDisplayFlatLooks);
        for (int m = 0; m < mnemonicCount; m++) {
            int at = mnemonics[m];
            int32_t left = x + WidthOf(context, visible, at);
            if (TheInterfaceFonts()->mnemonicMode && at > 0) left--;
            int32_t width = WidthOf(context, visible + at, 1);
            if (emboss) {
                Underline(context, CachedPen(kPenHighlight), left + 1, row + 1, width);
                Underline(context, CachedPen(kPenShadow), left, row, width);
            } else {
                Underline(context, pen, left, row, width);
            }
        }
    }
    if (visible != local) MemFree(visible);
}
