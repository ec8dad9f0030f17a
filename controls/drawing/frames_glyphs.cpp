/*
 * Draws the small fixed parts of controls: sunken borders, drop-down glyphs and icon cells, each
 * with its own variant for the display style. Glyphs are kept as rows of letters that DrawPixelMap
 * turns into brush fills, while borders are built from pen lines or nested frames. An icon cell
 * takes its edge from DrawBevel.
 */
#include <cstring>

#include "controls/drawing/control_drawing.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/display_kind.h"

namespace {
// Returns 0 for a character that names no brush, which DrawPixelMap takes as a pixel to leave
// alone.
int BrushOfLetter(char letter) {
    switch (letter) {
        case 'T':
            return kBrushWindowText;
        case 'S':
            return kBrushShadow;
        case 'H':
            return kBrushHighlight;
        case 'K':
            return kBrushWindowFrame;
        case 'F':
            return kBrushFace;
        case 'b':
            return kBrushWindowBackground;
        default:
            return 0;
    }
}
}  // namespace

// Equal neighbours are merged into one fill: "TT.TT" at x 10 fills columns 10 to 11 and 13 to 14.
// An empty row draws nothing but still takes up a pixel line, and rowCount must match the number
// of rows.
void DrawPixelMap(DrawingContext* context, int32_t x, int32_t y, const char* const* rows, int rowCount) {
    for (int r = 0; r < rowCount; r++) {
        const char* row = rows[r];
        for (int c = 0; row[c];) {
            int brush = BrushOfLetter(row[c]);
            int run = 1;
            while (row[c + run] == row[c]) run++;
            if (brush) FillWithBrush(context, x + c, y + r, x + c + run, y + r + 1, brush);
            c += run;
        }
    }
}

// The pen that was set before is put back, so callers can mix pens without keeping track of them.
void DrawPenLine(DrawingContext* context, int penIndex, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    PenRecord* old = SetContextPen(context, CachedPen(penIndex));
    MovePenTo(context, x0, y0);
    DrawLineTo(context, x1, y1);
    SetContextPen(context, old);
}

void DrawSunkenFrame(DrawingContext* context, int32_t l, int32_t t, int32_t r, int32_t b) {
    if (DisplayStyle() & kDisplayEtched) {
        // The shadow frame has to come last, because it covers part of both highlight frames and
        // leaves the rest as the light side of the groove.
        FrameRectangle(context, l, t, r + 1, b + 1, 1, 1, CachedBrush(kBrushHighlight));
        FrameRectangle(context, l + 1, t + 1, r, b, 1, 1, CachedBrush(kBrushHighlight));
        FrameRectangle(context, l, t, r, b, 1, 1, CachedBrush(kBrushShadow));
        return;
    }
    DrawPenLine(context, kPenShadow, l, t, r, t);
    DrawPenLine(context, kPenShadow, l, t, l, b);
    DrawPenLine(context, kPenHighlight, l, b, r + 1, b);
    DrawPenLine(context, kPenHighlight, r, t, r, b + 1);
    DrawPenLine(context, kPenWindowFrame, l + 1, t + 1, r - 1, t + 1);
    DrawPenLine(context, kPenWindowFrame, l + 1, t + 1, l + 1, b - 1);
    DrawPenLine(context, kPenFace, l + 1, b - 1, r, b - 1);
    DrawPenLine(context, kPenFace, r - 1, t + 1, r - 1, b);
}

void DrawComboGlyph(DrawingContext* context, int32_t x, int32_t y, int enabled) {
    const uint32_t style = DisplayStyle();
    // This look has one glyph for both states; enabled is not consulted.
    if (style & kDisplayEtched) {
        static const char* const kChevron[] = {"", "", "TT.TT", ".TTT", "..T", "", ".TTT", "", ".TTT"};
        DrawPixelMap(context, x, y, kChevron, 9);
        return;
    }
    if (style & kDisplayFlatLooks) {
        static const char* const kEnabled[] = {"", "", "", "", "TTTTT", ".TTT", "..T"};
        // The disabled maps are one row longer than the enabled ones, since their highlight falls
        // a pixel to the right and below the shadow-coloured shape.
        static const char* const kDisabled[] = {"", "", "", "", "SSSSS", ".SSSHH", "..SHH", "...H"};
        if (enabled)
            DrawPixelMap(context, x, y, kEnabled, 7);
        else
            DrawPixelMap(context, x, y, kDisabled, 8);
        return;
    }
    static const char* const kEnabled[] = {"..TTT..", "..TTT..", "..TTT..", "TTTTTTT", ".TTTTT.",
                                           "..TTT..", "...T...", ".......", "TTTTTTT"};
    static const char* const kDisabled[] = {"..SSS..", "..SSS..", "..SSS..", "SSSSSSS", ".SSSSS.",
                                            "..SSSHH", "...SHH.", "....H..", "SSSSSSS", "HHHHHHH"};
    if (enabled)
        DrawPixelMap(context, x, y, kEnabled, 9);
    else
        DrawPixelMap(context, x, y, kDisabled, 10);
}

void DrawIconCell(DrawingContext* context, const RECT* rect, int pressed, int noBevel, int faceFilled, int flatCell,
                  uint32_t style, HICON icon) {
    int32_t dx, dy;
    if (flatCell) {
        FillRectangleWith(context, rect, CachedBrush(pressed ? kBrushHighlight : kBrushFace));
        dx = 0;
        dy = 1;
    } else {
        // This fill stays visible where no bevel is drawn, and around the bevel when a flat look
        // is drawn with plainPush 0, as DrawBevel then skips the outermost pixels.
        FillRectangleWith(context, rect, CachedBrush(faceFilled ? kBrushFace : kBrushWindowBackground));
        dx = dy = 3;
        if (!noBevel) {
            DrawBevel(context, rect, 0, pressed, 0, 0, 1, (DisplayStyle() & kDisplayFlatHot) ? 0 : 1);
            // The icon moves with the pressed face, from offset 3 to 4 both ways; a cell without a
            // bevel keeps it still.
            if (pressed) {
                dx++;
                dy++;
            }
        }
    }
    if (icon) DrawIconAt(context, rect->left + dx, rect->top + dy, icon, nullptr, (style & 0x08000000) ? 0 : 1);
}
