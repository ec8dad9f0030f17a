/*
 * Paints a static control: text with an optional frame, plain rectangles and frames, or an icon.
 * PaintStatic picks the branch from the low four bits of the style. For text, PaintStaticText
 * draws the frame, works out the area left inside it, sets font and colours, measures, and hands
 * each line to DrawStaticLine. It breaks lines itself, with the widths from CharWidths, only when
 * the text holds a line feed or is too wide. The old font and a changed text alignment are put
 * back at the end, while the text and back colours stay as set.
 */
#include <cstring>

#include "base/text/scan_text.h"
#include "controls/core/control_look.h"
#include "controls/core/mnemonic_text.h"
#include "controls/drawing/control_drawing.h"
#include "controls/static/static_core.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/interface_fonts.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"
#include "platform/windows/display_kind.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {
constexpr uint32_t kMiddleGrey = 0x7F7F7F;
constexpr uint8_t kFontBaselineFlags = 0x30;

// Widths of single characters, indexed by character code less first. A code outside the table
// takes the entry at defaultIndex; without a table, or with a default outside it too, the width is
// 0 and the character adds nothing to the line. With first 32 and count 224, a tab (9) gives index
// -23 and so takes the default.
struct CharWidths {
    const int32_t* table;
    int first;
    int count;
    int defaultIndex;
    int32_t of(unsigned char c) const {
        if (!table) return 0;
        int index = c - first;
        if (index < 0 || index >= count) index = defaultIndex;
        return index >= 0 && index < count ? table[index] : 0;
    }
};

void DrawStaticLine(DrawingContext* context, const StaticCore* control, const RECT& area, int32_t y, const char* line,
                    int length, PenRecord* pen) {
    SIZE size = {0, 0};
    MeasureMnemonicText(context, line, length, &size);
    int32_t x = area.left;
    if (size.cx < area.right - area.left) {
        if (control->head.style & kStaticCentred)
            x = (area.left + area.right - size.cx) / 2;
        else if (control->head.style & kStaticRight)
            x = area.right - size.cx;
    }
    DrawMnemonicText(context, x, y, 4, &area, line, length, pen);
}

// Draws two nested edges: an outer one lit at top and left, and an inner one, 4 pixels in, with
// the colours swapped so that the middle looks sunken. The order matters where strips overlap: the
// shadow strips come after the highlight ones in the outer edge and so own the shared corner
// pixels.
void PaintRaisedPanel(DrawingContext* context, const RECT& r) {
    FrameRectangle(context, r.left, r.top, r.right, r.bottom, 1, 1, CachedBrush(kBrushWindowFrame));
    FillWithBrush(context, r.left + 1, r.top + 1, r.right - 1, r.top + 2, kBrushHighlight);
    FillWithBrush(context, r.left + 1, r.top + 1, r.left + 2, r.bottom - 1, kBrushHighlight);
    FillWithBrush(context, r.right - 2, r.top + 1, r.right - 1, r.bottom - 1, kBrushShadow);
    FillWithBrush(context, r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1, kBrushShadow);
    RECT band = {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    FillRectangleWith(context, &band, CachedBrush(kBrushFace));
    FillWithBrush(context, r.left + 4, r.top + 4, r.right - 4, r.top + 5, kBrushShadow);
    FillWithBrush(context, r.left + 4, r.top + 4, r.left + 5, r.bottom - 4, kBrushShadow);
    FillWithBrush(context, r.left + 4, r.bottom - 5, r.right - 4, r.bottom - 4, kBrushHighlight);
    FillWithBrush(context, r.right - 5, r.top + 4, r.right - 4, r.bottom - 4, kBrushHighlight);
}

void PaintStaticText(DrawingContext* context, StaticCore* control) {
    const RECT& r = control->head.rect;
    const uint32_t style = control->head.style;
    ControlLook* look = TheControlLook();
    RECT area = r;
    // Extra inset of the text within area, on top of the frame already taken off. It stays 0 for a
    // raised panel and for a control without a frame.
    int32_t n = 0;
    if (style & kStaticRaisedPanel) {
        PaintRaisedPanel(context, r);
        // The inner edge of the panel covers the pixel at offset 4, so the text area starts at
        // offset 5. Change this together with PaintRaisedPanel.
        InflateRect(&area, -5, -5);
    } else if ((style & kStaticBordered) && (DisplayStyle() & kDisplayClassic)) {
        FrameRectangle(context, r.left, r.top, r.right - 1, r.bottom - 1, 1, 1, CachedBrush(kBrushWindowFrame));
        area = RECT{r.left + 1, r.top + 1, r.right - 2, r.bottom - 2};
        // With a dialog picture set the inside is not filled, so what is already drawn there stays
        // visible.
        if (!look->dialogPictureSet) FillRectangleWith(context, &area, CachedBrush(kBrushWindowBackground));
        n = 1;
    } else if (style & kStaticBordered) {
        DrawSunkenFrame(context, r.left, r.top, r.right, r.bottom);
        area = RECT{r.left + 2, r.top + 2, r.right - 1, r.bottom - 1};
        if (!look->dialogPictureSet) FillRectangleWith(context, &area, CachedBrush(kBrushOwnFace));
        n = 2;
    } else if (style & kStaticSunkenEdge) {
        FillWithBrush(context, r.left, r.top, r.right, r.top + 1, kBrushShadow);
        FillWithBrush(context, r.left, r.top, r.left + 1, r.bottom, kBrushShadow);
        FillWithBrush(context, r.left, r.bottom - 1, r.right, r.bottom, kBrushHighlight);
        FillWithBrush(context, r.right - 1, r.top, r.right, r.bottom, kBrushHighlight);
        area = RECT{r.left + 2, r.top + 2, r.right - 1, r.bottom - 1};
        n = 2;
    }
    // A control without text ends here with just its frame. Nothing has been selected into the
    // context yet, so there is nothing to restore.
    if (!control->text) return;
    FontRecord* font = control->font ? control->font : TheInterfaceFonts()->dialogFont;
    FontRecord* oldFont = SetCurrentFont(context, font);
    SetContextBackColour(context, kTransparentColour);
    // The control's own back colour covers the text area, not the frame. The brush is made for
    // this one fill and freed at once; if it cannot be made, the text is still drawn.
    if (control->colourFlags & kStaticBackSet) {
        BrushRecord* brush = CreateBrushRecordFrom(kBrushStyleSolid, control->backColour, nullptr, control->backColour);
        if (brush) {
            FillRectangleWith(context, &area, brush);
            FreeBrushRecord(brush);
        }
    }
    const bool enabled = !IsCoreDisabled(&control->head);
    uint32_t colour;
    if (enabled)
        colour = (control->colourFlags & kStaticTextSet) ? control->textColour : SysColour(COLOR_WINDOWTEXT);
    else
        colour = (DisplayStyle() & kDisplayRaisedOrEtched) ? kMiddleGrey : SysColour(COLOR_GRAYTEXT);
    SetContextTextColour(context, colour);
    PenRecord* pen = CachedPen(enabled ? kPenWindowText : kPenGreyText);

    const char* text = control->text;
    const int length = static_cast<int>(strlen(text));
    int32_t tw = 0, th = 0;
    if (style & kStaticSunkenEdge) {
        MeasureText(context, text, length, &tw, &th);
    } else {
        SIZE size = {0, 0};
        MeasureMnemonicText(context, text, length, &size);
        tw = size.cx;
        th = size.cy;
    }
    // The text starts n below the area's top, one pixel less for a sunken edge: with the control's
    // top at 0 that is 2 + 2 - 1 = 3.
    int32_t y = area.top + n - ((style & kStaticSunkenEdge) ? 1 : 0);
    // Text that would pass the bottom is moved up to end there: with bottom 20, height 16 and y 6,
    // y becomes 4. This must come before the baseline shift, while y still means the top of the
    // text.
    if (y + th > area.bottom) y = area.bottom - th;
    FontRecord* current = context->currentFont;
    int32_t oldPlacement = -1;
    // Fonts with these flags are placed by their baseline, so y moves down by the ascent.
    // oldPlacement stays -1 for other fonts, which tells the end of the method that there is no
    // alignment to restore.
    if (current && (current->flags & kFontBaselineFlags)) {
        oldPlacement = SetContextTextAlign(context, kTextAtBaseline);
        FontMetrics metrics = {};
        GetFontMetrics(context, current, &metrics);
        y += metrics.ascent + 1;
    }
    RECT lineArea = {area.left + n, area.top, area.right - n, area.bottom};
    const bool wrap = !(style & kStaticNoWrap);
    // A line feed forces the line loop even when wrapping is off; otherwise the loop runs only if
    // the whole text is wider than the area.
    const bool breaking = memchr(text, '\n', length) || (wrap && tw > area.right - area.left);
    if (!breaking) {
        DrawStaticLine(context, control, lineArea, y, text, length, pen);
    } else {
        // Without a current font the count is 0, so each width is 0.
        CharWidths widths = {BuildCharWidthTable(context, current, 0, 1), current ? current->normalFirst : 0,
                             current ? current->normalCount : 0, 0};
        // The font gives its default character as a code, while the table needs an index: code 63
        // with first 32 becomes 31.
        if (current) widths.defaultIndex = current->metrics.defaultChar - widths.first;
        const int32_t available = area.right - area.left;
        int start = 0;
        // Each pass finds one line, text[start, end), and where the following one begins. Equality
        // with length is allowed so that text ending in a line feed gets its last, empty line;
        // next is length + 1 when the text is used up.
        while (start <= length) {
            int i = start, lastBlank = -1, end = length, next = length + 1;
            int32_t width = 0;
            for (; i < length; i++) {
                unsigned char c = static_cast<unsigned char>(text[i]);
                if (c == '\n') {
                    end = i;
                    next = i + 1;
                    break;
                }
                int32_t w = widths.of(c);
                if (wrap && width + w > available) {
                    // Break at the last blank that fitted and drop it. With characters 10 wide and
                    // 80 available, "hello world" overflows at index 8; the blank at 5 gives end 5
                    // and next 6, so "world" starts the second line.
                    if (lastBlank >= 0) {
                        end = lastBlank;
                        next = lastBlank + 1;
                    } else {
                        // A word longer than the line is cut before the character that overflows.
                        // If even the first character is too wide it is taken anyway, since next
                        // must move past start or the loop would not end.
                        end = i > start ? i : i + 1;
                        next = end;
                    }
                    break;
                }
                if (c == ' ') lastBlank = i;
                width += w;
            }
            DrawStaticLine(context, control, lineArea, y, text + start, end - start, pen);
            y += th;
            if (next > length) break;
            start = next;
        }
    }
    if (oldPlacement >= 0) SetContextTextAlign(context, oldPlacement);
    SetCurrentFont(context, oldFont);
}
}  // namespace

void PaintStatic(ControlHost* host, StaticCore* control, DrawingContext* context) {
    if (!context) context = GetHostContext(host);
    if (!context) return;
    const RECT& r = control->head.rect;
    // The low four bits hold the kind of control; the remaining style bits are flags such as
    // alignment and borders. A kind without a case draws nothing.
    switch (control->head.style & 0xf) {
        case kStaticText:
            PaintStaticText(context, control);
            return;
        case kStaticEtchedFrame:
            if (DisplayStyle() & kDisplayClassic) {
                FrameRectangle(context, r.left, r.top, r.right, r.bottom, 1, 1, CachedBrush(kBrushBlack));
            } else {
                DrawPenLine(context, kPenDarkGrey, r.left, r.top, r.right, r.top);
                DrawPenLine(context, kPenDarkGrey, r.left, r.top, r.left, r.bottom);
                DrawPenLine(context, kPenWhite, r.right, r.bottom, r.left - 1, r.bottom);
                DrawPenLine(context, kPenWhite, r.right, r.bottom, r.right, r.top - 1);
                // Leaves the black pen in the context after the grey and white lines.
                SetContextPen(context, CachedPen(kPenBlack));
            }
            return;
        case kStaticBlackRect:
            FillRectangleWith(context, &r, CachedBrush(kBrushBlack));
            return;
        case kStaticGreyFrame:
            FrameRectangle(context, r.left, r.top, r.right, r.bottom, 1, 1, CachedBrush(kBrushLightGrey));
            return;
        case kStaticGreyRect:
            FillRectangleWith(context, &r, CachedBrush(kBrushLightGrey));
            return;
        case kStaticWhiteFrame:
            FrameRectangle(context, r.left, r.top, r.right, r.bottom, 1, 1, CachedBrush(kBrushWhite));
            return;
        case kStaticWhiteRect:
            FillRectangleWith(context, &r, CachedBrush(kBrushWhite));
            return;
        case kStaticIcon: {
            // The icon is loaded at the first paint that needs it: text "105" loads icon 105 from
            // the instance given at class registration. The image is kept in the control and
            // marked as owned. After a failed load image stays null, so the next paint tries
            // again.
            if (!control->image && control->text) {
                int number = 0;
                if (ScanText(control->text, "%d", &number) == 1) {
                    control->image = LoadAppIcon(StaticInstance(), number);
                    control->ownsImage = control->image ? 1 : 0;
                }
            }
            // Without an image the rectangle is left untouched, not even filled.
            if (!control->image) return;
            FillRectangleWith(context, &r, CachedBrush(kBrushFace));
            DrawIconAt(context, r.left, r.top, control->image, nullptr, IsCoreDisabled(&control->head) ? 0 : 1);
            return;
        }
        default:
            return;
    }
}
