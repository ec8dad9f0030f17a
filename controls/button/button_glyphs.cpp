/*
 * Draws the radio and check box marks pixel by pixel, in the look that the display flags ask for.
 * A shape is either a letter map passed to DrawPixelMap or a set of brush-filled strips one pixel
 * thick. DrawMappedGlyph lets one map serve several looks and states by swapping its letters
 * before drawing. Both glyph functions use only the top-left corner of the box they get, so the
 * size on screen comes from the maps and constants here. They test the looks in a fixed order, and
 * the first match wins.
 */
#include <cstring>

#include "controls/button/button_core.h"
#include "controls/drawing/control_drawing.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/display_kind.h"

namespace {
// These two bounds size the stack buffers in DrawMappedGlyph. The row count is not checked there,
// so a map with more than 14 rows must not be passed to it; the tallest one used has 13.
constexpr int kMaxMapRows = 14;
constexpr int kMaxMapWidth = 16;

// Draws a map after replacing the letters of `from` by those of `to`.
void DrawMappedGlyph(DrawingContext* context, int32_t x, int32_t y, const char* const* rows, int count,
                     const char* from, const char* to) {
    // Works on copies because the maps are constants. A row keeps at most 15 letters plus its
    // terminator, as strncpy alone would leave a longer row unterminated.
    char copies[kMaxMapRows][kMaxMapWidth];
    const char* mapped[kMaxMapRows];
    for (int r = 0; r < count; r++) {
        strncpy(copies[r], rows[r], kMaxMapWidth - 1);
        copies[r][kMaxMapWidth - 1] = 0;
        // Each letter is looked up once, so a replacement is not replaced again. That is what lets
        // "AZazi" become "HSFFF" in one pass. `to` must be at least as long as `from`, since the
        // position found in one indexes the other.
        for (char* c = copies[r]; *c; c++)
            if (const char* at = strchr(from, *c)) *c = to[at - from];
        mapped[r] = copies[r];
    }
    DrawPixelMap(context, x, y, mapped, count);
}

// Classic look: a ring, a second ring inside it while pressed, a round dot.
const char* const kClassicRing[] = {
    ".............", ".....TTT.....", "...TT...TT...", "..T.......T..", ".T.........T.",
    ".T.........T.", "T...........T", "T...........T", "T...........T", ".T.........T.",
    ".T.........T.", "..T.......T..", "...TT...TT...", ".....TTT.....",
};
const char* const kClassicInnerRing[] = {
    ".............", ".............", ".....TTT.....", "...TT...TT...", "..T.......T..",
    "..T.......T..", ".T.........T.", ".T.........T.", ".T.........T.", "..T.......T..",
    "..T.......T..", "...TT...TT...", ".....TTT.....",
};
// The four empty rows stand in for the ring's top rows, so the dot can be drawn at the same origin
// as the ring.
const char* const kClassicDot[] = {"",
                                   "",
                                   "",
                                   "",
                                   ".....TTT.....",
                                   "....TTTTT....",
                                   "...TTTTTTT...",
                                   "...TTTTTTT...",
                                   "...TTTTTTT...",
                                   "....TTTTT....",
                                   ".....TTT....."};
// Flat looks: a sunken disc; the dot is drawn only when checked.
const char* const kFlatDisc[] = {
    "....SSSS....", "..SSKKKKSS..", ".SKKbbbbKKH.", ".SKbbbbbb.H.", "SKbbbTTbbb.H", "SKbbTTTTbb.H",
    "SKbbTTTTbb.H", "SKbbbTTbbb.H", ".SKbbbbbb.H.", ".S..bbbb..H.", "..HH....HH..", "....HHHH....",
};
// Raised and etched looks: a 13 x 13 disc; A is the top-left edge, Z the
// bottom-right edge, a and z the inner edges, i the interior.
const char* const kDisc[] = {
    "....AAAAA....", "..AAaaaaaAA..", ".AaaiiiiiaaZ.", ".AaiiiiiiizZ.", "AaiiiiiiiiizZ",
    "AaiiiiiiiiizZ", "AaiiiiiiiiizZ", "AaiiiiiiiiizZ", "AaiiiiiiiiizZ", ".AaiiiiiiizZ.",
    ".AzziiiiizzZ.", "..ZZzzzzzZZ..", "....ZZZZZ....",
};
const char* const kRaisedDot[] = {".SSS.", "STTTS", "STTTS", "STTTS", ".SSS."};
const char* const kEtchedDot[] = {"..TT..", ".TTTT.", "TTTTTT", "TTTTTT", ".TTTT.", "..TT.."};

// The check signs, rows 0 to 9 of the 13 x 13 box.
const char* const kCross[] = {"",
                              "",
                              "",
                              "...TT...TT...",
                              "...TTT.TTT...",
                              "....TTTTT....",
                              ".....TTT.....",
                              "....TTTTT....",
                              "...TTT.TTT...",
                              "...TT...TT..."};
const char* const kTick[] = {"",
                             "",
                             "",
                             ".........T...",
                             "........TT...",
                             "...T...TTT...",
                             "...TT.TTT....",
                             "...TTTTT.....",
                             "....TTT......",
                             ".....T......."};

// Fills the pixels whose row and column add up to an even number. Both ends are inclusive: 3 to 9
// in each direction is a 7 x 7 area with 25 pixels set.
void Checker(DrawingContext* context, int32_t x, int32_t y, int first, int last, int firstCol, int lastCol, int brush) {
    for (int r = first; r <= last; r++)
        for (int c = firstCol; c <= lastCol; c++)
            if ((r + c) % 2 == 0) FillWithBrush(context, x + c, y + r, x + c + 1, y + r + 1, brush);
}

// Draws a cross one pixel thick, with both ends inclusive. With 1 and 12, the first row sets
// columns 1 and 12 and the last row sets 12 and 1.
void Diagonals(DrawingContext* context, int32_t x, int32_t y, int from, int to, int brush) {
    for (int i = from; i <= to; i++) {
        FillWithBrush(context, x + i, y + i, x + i + 1, y + i + 1, brush);
        FillWithBrush(context, x + from + to - i, y + i, x + from + to - i + 1, y + i + 1, brush);
    }
}
}  // namespace

void DrawRadioGlyph(DrawingContext* context, const RECT* box, const ButtonCore* button) {
    const int32_t x = box->left, y = box->top;
    const uint32_t style = DisplayStyle();
    const bool pressed = (button->state & kButtonPressedLook) != 0;
    const bool checked = button->checkState != 0;
    if (style & kDisplayClassic) {
        DrawPixelMap(context, x, y, kClassicRing, 14);
        if (pressed) DrawPixelMap(context, x, y, kClassicInnerRing, 13);
        if (checked) DrawPixelMap(context, x, y, kClassicDot, 11);
        return;
    }
    if (style & kDisplayFlatLooks) {
        // The dot is part of this map. When unchecked, its T letters turn into the interior letter
        // b and the dot merges with the disc. This look does not show the pressed state.
        DrawMappedGlyph(context, x, y, kFlatDisc, 12, "T", checked ? "T" : "b");
        return;
    }
    if (style & kDisplayRaised) {
        // Pressing changes only the last letter, the interior i, from b to F; the edges stay
        // sunken in both states.
        DrawMappedGlyph(context, x, y, kDisc, 13, "AZazi", pressed ? "SHKFF" : "SHKFb");
        // The dot is 5 pixels wide in a 13 pixel disc, so an offset of 4 leaves 4 on either side.
        if (checked) DrawPixelMap(context, x + 4, y + 4, kRaisedDot, 5);
        return;
    }
    // Pressing swaps the S and H edge letters, which turns the raised disc into a sunken one. The
    // dot below moves one pixel right and down with it.
    DrawMappedGlyph(context, x, y, kDisc, 13, "AZazi", pressed ? "SHFFF" : "HSFFF");
    if (checked) DrawPixelMap(context, x + 3 + (pressed ? 1 : 0), y + 3 + (pressed ? 1 : 0), kEtchedDot, 6);
}

void DrawCheckGlyph(DrawingContext* context, const RECT* box, int checkState, int pressed, int disabled) {
    const int32_t x = box->left, y = box->top;
    const uint32_t style = DisplayStyle();
    // Only the cross or tick takes this colour. The box outline and the checker pattern of state 2
    // are drawn the same whether disabled or not.
    const int mark = disabled ? kBrushShadow : kBrushWindowText;
    if (style & kDisplayClassic) {
        FrameRectangle(context, x, y, x + 14, y + 14, 1, 1, CachedBrush(kBrushWindowText));
        if (pressed) FrameRectangle(context, x + 1, y + 1, x + 13, y + 13, 1, 1, CachedBrush(kBrushWindowText));
        // The outline takes up pixel 0 and 13, leaving 1 to 12 for the mark. The second frame of a
        // pressed box takes 1 and 12 as well, so the mark shrinks to 2 to 11.
        if (checkState == 1) Diagonals(context, x, y, pressed ? 2 : 1, pressed ? 11 : 12, mark);
        if (checkState == 2) {
            int first = pressed ? 2 : 1, last = pressed ? 11 : 12;
            Checker(context, x, y, first, last, first, last, kBrushWindowText);
        }
        return;
    }
    if (style & kDisplayEtched) {
        FillWithBrush(context, x, y, x + 13, y + 13, kBrushFace);
        int topLeft = pressed ? kBrushShadow : kBrushHighlight, bottomRight = pressed ? kBrushHighlight : kBrushShadow;
        FillWithBrush(context, x, y, x + 13, y + 1, topLeft);
        FillWithBrush(context, x, y, x + 1, y + 13, topLeft);
        // These two strips come after the top and left ones and so take over the shared corner
        // pixels at top right and bottom left.
        FillWithBrush(context, x, y + 12, x + 13, y + 13, bottomRight);
        FillWithBrush(context, x + 12, y, x + 13, y + 13, bottomRight);
        if (checkState == 1) {
            // The S copy, one pixel lower and to the right, must go first so that the tick itself
            // lies on top of it.
            DrawMappedGlyph(context, x + 1, y + 1, kTick, 10, "T", "S");
            DrawMappedGlyph(context, x, y, kTick, 10, "T", disabled ? "S" : "T");
        }
        if (checkState == 2) Checker(context, x, y, 3, 9, 3, 9, kBrushShadow);
        return;
    }
    FillWithBrush(context, x, y, x + 13, y + 1, kBrushShadow);
    FillWithBrush(context, x, y, x + 1, y + 13, kBrushShadow);
    FillWithBrush(context, x + 1, y + 1, x + 12, y + 2, kBrushWindowFrame);
    FillWithBrush(context, x + 1, y + 1, x + 2, y + 12, kBrushWindowFrame);
    // The interior covers pixels 2 to 10, inside two edge lines at each side. A face-coloured
    // interior marks a box that is pressed or disabled.
    FillWithBrush(context, x + 2, y + 2, x + 11, y + 11, (pressed || disabled) ? kBrushFace : kBrushWindowBackground);
    FillWithBrush(context, x + 11, y + 1, x + 12, y + 12, kBrushFace);
    FillWithBrush(context, x + 1, y + 11, x + 12, y + 12, kBrushFace);
    // The highlight is drawn after the shadow strips and overwrites their ends at the top-right
    // and bottom-left corners.
    FillWithBrush(context, x + 12, y, x + 13, y + 13, kBrushHighlight);
    FillWithBrush(context, x, y + 12, x + 13, y + 13, kBrushHighlight);
    // Pixels 3 to 9 leave a margin of one pixel within the interior of 2 to 10.
    if (checkState == 2) Checker(context, x, y, 3, 9, 3, 9, kBrushShadow);
    if (checkState == 1)
        DrawMappedGlyph(context, x, y, (style & kDisplayRaised) ? kCross : kTick, 10, "T", disabled ? "S" : "T");
}
