/*
 * Cuts a text to a pixel width by measuring ever shorter prefixes in the context's current font.
 * The text is first copied into the caller's buffer, and all later steps work on that copy: it
 * stays whole, loses its end to three dots, or gives way to dots alone.
 */
#include "controls/listheader/fit_text.h"

#include "platform/drawing/text_output.h"

namespace {
constexpr char kDots[] = "...";
constexpr int32_t kDotCount = 3;

int32_t WidthOf(DrawingContext* context, const char* text, int32_t length) {
    int32_t width = 0, height = 0;
    if (length > 0) MeasureText(context, text, length, &width, &height);
    return width;
}

// The longest prefix of at most `from` characters that fits the room.
int32_t FittingPrefix(DrawingContext* context, const char* text, int32_t from, int32_t room) {
    // Stops at 0 at the latest, also for a negative room, since the empty prefix is not measured.
    int32_t n = from;
    while (n > 0 && WidthOf(context, text, n) > room) n--;
    return n;
}
}  // namespace

int32_t FitTextWithEllipsis(DrawingContext* context, const char* text, char* buffer, int32_t size, int32_t* extent,
                            int32_t* keptWidth, int32_t* ellipsisWidth) {
    if (size < 1) return 0;
    int32_t n = 0;
    while (text && text[n] && n < size - 1) {
        buffer[n] = text[n];
        n++;
    }
    buffer[n] = 0;
    if (keptWidth) *keptWidth = 0;
    if (ellipsisWidth) *ellipsisWidth = 0;
    // extent carries the room in and the size out, so the room is read before the end overwrites
    // it.
    const int32_t room = extent[0];
    const int32_t dotsWidth = WidthOf(context, kDots, kDotCount);
    int32_t length = 0;
    if (room < dotsWidth) {
        // Not even the three dots fit: as many dots as start within the room.
        int32_t dots = 0;
        while (dots < kDotCount && dots < n && WidthOf(context, kDots, dots) <= room) dots++;
        // With dots 4 pixels wide and a room of 6, widths 0 and 4 pass and 8 does not, which gives
        // two dots. An empty text gets none.
        for (int32_t i = 0; i < dots; i++) buffer[i] = '.';
        length = dots;
        if (ellipsisWidth) *ellipsisWidth = WidthOf(context, kDots, dots);
    } else {
        int32_t fits = FittingPrefix(context, buffer, n, room);
        if (fits == n) {
            length = n;
            if (keptWidth) *keptWidth = WidthOf(context, buffer, n);
        } else {
            int32_t kept = FittingPrefix(context, buffer, fits, room - dotsWidth);
            // The dots must also fit the buffer: with size 10 and 8 characters kept, kept drops to
            // 6, and 6 + 3 fills the 9 usable bytes.
            if (kept + kDotCount > size - 1) kept = size - 1 - kDotCount > 0 ? size - 1 - kDotCount : 0;
            int32_t dots = size - 1 - kept < kDotCount ? size - 1 - kept : kDotCount;
            for (int32_t i = 0; i < dots; i++) buffer[kept + i] = '.';
            length = kept + dots;
            if (keptWidth) *keptWidth = WidthOf(context, buffer, kept);
            if (ellipsisWidth) *ellipsisWidth = dotsWidth;
        }
    }
    buffer[length] = 0;
    int32_t width = 0, height = 0;
    // An empty result is measured as a blank, so that extent[1] still gets a line height; the
    // width is reported as 0.
    MeasureText(context, length ? buffer : " ", length ? length : 1, &width, &height);
    extent[0] = length ? width : 0;
    extent[1] = height;
    return length;
}
