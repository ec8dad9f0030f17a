/*
 * Draws what stands beside a paragraph's text: a list label (a bullet character, a geometric
 * bullet or a formatted number) or the outline view's square, bar or plus. DrawListLabel finds the
 * paragraph's numbering through its paragraph format, derives the label box from the line record,
 * and passes it to the text or shape drawing according to the format's kind. Number labels are
 * first turned into a string by FormatListNumber. DrawOutlineSymbol works on its own from the line
 * record and the outline flags. Positions are passed in logical units, and sizes go through device
 * pixels where a shape has to stay even.
 */
#include "layout/painter/list_labels.h"

#include <cstring>

#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "document/formats/char_formats.h"
#include "document/formats/numbering.h"
#include "document/formats/palette.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/numbering/number_text.h"
#include "layout/formatter/brush_pen_cache.h"
#include "layout/formatter/font_cache.h"
#include "layout/painter/paint_geometry.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"

namespace {

// Label kinds of a numbering format.
constexpr uint16_t kLabelFilledCircle = 2;
constexpr uint16_t kLabelFilledDiamond = 3;
constexpr uint16_t kLabelHollowCircle = 5;
constexpr uint16_t kLabelHollowDiamond = 6;
constexpr uint16_t kLabelFilledSquare = 7;
constexpr uint16_t kLabelHollowSquare = 8;
constexpr uint16_t kLabelNumber = 10;

// Limit passed to the letter and Roman conversions, for the number alone; prefix and suffix have
// their own buffers.
constexpr int kNumberTextSize = 20;
// Tested on the following paragraph's flags2, to tell whether the current one gets a plus.
constexpr uint16_t kHiddenInOutline = 0x20;
constexpr uint16_t kOutlineLevelMask = 0x0F;

// An invalid index falls back to record 0, so the table must hold at least one record. The result
// refers into that table and is good only while the table stays in place.
const CharFormat& FormatOrBase(const Document* document, int index) {
    return document->charFormats.records[ValidCharFormat(document, index) ? index : 0];
}

bool IsDiamond(int kind) { return kind == kLabelFilledDiamond || kind == kLabelHollowDiamond; }

}  // namespace

// The out buffer must have room for kListLabelSize characters. With prefix "(", suffix ")" and
// number 4, the plain digit style gives "(4)" and the dotted style "(4.)", since the dot goes
// before the suffix.
void FormatListNumber(const NumberingFormat* format, int32_t number, char* out) {
    // Zeroed: a text that fills its field is copied without its terminator.
    char prefix[kNumberingAffixSize] = {}, suffix[kNumberingAffixSize] = {}, digits[kNumberTextSize] = {};
    // The texts come from a file: keep them within their fields.
    StrCopyN(prefix, format->prefix, sizeof prefix - 1);
    StrCopyN(suffix, format->suffix, sizeof suffix - 1);
    digits[0] = 0;
    switch (format->numberStyle) {
        case kNumberStyleDigitsDot:
            FormatText(out, kListLabelSize, "%s%d.%s", prefix, static_cast<int>(number), suffix);
            return;
        case kNumberStyleDigits:
            FormatText(out, kListLabelSize, "%s%d%s", prefix, static_cast<int>(number), suffix);
            return;
        case kNumberStyleUpperLetters:
        case kNumberStyleLowerLetters:
            NumberToLetters(number, digits, sizeof digits);
            break;
        case kNumberStyleUpperRoman:
        case kNumberStyleLowerRoman:
            NumberToRoman(number, digits, sizeof digits);
            break;
        // An unknown style leaves the number out but keeps the prefix and suffix.
        default:
            FormatText(out, kListLabelSize, "%s%s", prefix, suffix);
            return;
    }
    if (format->numberStyle == kNumberStyleLowerLetters || format->numberStyle == kNumberStyleLowerRoman)
        StrToLower(digits);
    FormatText(out, kListLabelSize, "%s%s%s", prefix, digits, suffix);
}

// Callers pass the baseline as y. The font and text colour set here stay in the context
// afterwards.
int DrawLabelText(Document* document, DrawingContext* context, const char* text, int charFormat, int32_t x, int32_t y,
                  int colour) {
    SelectFontOnly(document, charFormat, context);
    SetContextTextColour(context, GetPaletteColor(nullptr, colour));
    DrawFormattedText(context, x, y, 0, nullptr, text, static_cast<int>(std::strlen(text)), nullptr, 0);
    return 1;
}

// Centres the shape vertically between top and bottom, with its left edge at x. Returns 0 when no
// pen could be had, otherwise 1.
int DrawBulletShape(Document* document, DrawingContext* context, int kind, int32_t width, int32_t height, int32_t x,
                    int32_t top, int32_t bottom, int colour) {
    int32_t w = LogicalLengthToDeviceX(context, width), h = LogicalLengthToDeviceY(context, height);
    // A tiny size still gives a mark of at least one pixel.
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    // Odd sizes grow by one pixel, 7 to 8, so that a diamond's tips can split its box into equal
    // halves.
    if (IsDiamond(kind)) {
        w += w & 1;
        h += h & 1;
    }
    // With top 100, bottom 220 and a height of 40 the shape starts at 140, leaving 40 above and
    // below.
    const int32_t shapeTop = (top + bottom - DeviceLengthToLogicalY(context, h)) / 2;
    POINT corners[2] = {{x, shapeTop}, {0, 0}};
    // Only the first corner is converted; the second is worked out from it in pixels, so the shape
    // keeps its exact pixel size.
    TransformPoints(context, corners, 1);
    // The opposite corner lies where the context's quarter turns put it.
    static const int kSigns[4][4] = {{1, 0, 0, 1}, {0, -1, 1, 0}, {-1, 0, 0, -1}, {0, 1, -1, 0}};
    // For w 8 and h 6, no turn adds (8, 6) and one quarter turn adds (-6, 8). The mask keeps the
    // index within the four rows.
    const int* s = kSigns[(GetContextOrientation(context) / kQuarterTurn) & 3];
    corners[1] = POINT{corners[0].x + s[0] * w + s[1] * h, corners[0].y + s[2] * w + s[3] * h};
    DeviceToLogicalPoints(context, corners, 2);
    PenRecord* pen = GetCachedPen(document, 1, colour);
    const bool filled = kind == kLabelFilledCircle || kind == kLabelFilledDiamond || kind == kLabelFilledSquare;
    // Hollow kinds pass a null brush and so get just the pen's outline.
    BrushRecord* brush = filled ? GetPaletteBrush(nullptr, colour) : nullptr;
    if (!pen) return 0;
    const int32_t left = corners[0].x, right = corners[1].x, t = corners[0].y, b = corners[1].y;
    switch (kind) {
        case kLabelFilledCircle:
        case kLabelHollowCircle:
            DrawEllipse(context, left, t, right, b, pen, brush);
            return 1;
        case kLabelFilledSquare:
        case kLabelHollowSquare:
            DrawRoundRectangle(context, left, t, right, b, 0, 0, pen, brush);
            return 1;
        // The diamond kinds land here; their corners are the middles of the box's sides.
        default: {
            const int32_t midX = (left + right) / 2, midY = (t + b) / 2;
            const POINT diamond[4] = {{midX, t}, {right, midY}, {midX, b}, {left, midY}};
            DrawPolygon(context, diamond, 4, pen, brush);
            return 1;
        }
    }
}

// Returns 0 both when a label was drawn and when there is none to draw; -1 means a bullet shape
// failed for want of a pen. The paragraph's paraFormat must be a valid index.
int DrawListLabel(Document* document, DrawingContext* context, int32_t x, int32_t textTop, const Paragraph* paragraph,
                  const LineRecord* record) {
    const ParaFormat& para = document->paraFormats.records[paragraph->paraFormat];
    if (para.numbering < 0 || para.numbering >= document->numberings.count) return 0;
    const NumberingFormat format = document->numberings.records[para.numbering];
    // Indent moves the label left of x and offset moves it up. With textTop 500, offset 20, height
    // 240 and ascent 190, top is 480, bottom 720 and baseline 670.
    const int32_t left = x - format.indent;
    const int32_t top = textTop - format.offset;
    const int32_t bottom = top + record->textHeight;
    const int32_t baseline = top + (record->ascent & kAscentMask);
    switch (format.kind) {
        case kNumberingBulletChar: {
            // Just the low byte of the bullet is used, as a one-character string.
            const char text[2] = {static_cast<char>(format.bullet & 0xFF), 0};
            DrawLabelText(document, context, text, format.bulletFormat, left, baseline,
                          FormatOrBase(document, format.bulletFormat).colour);
            return 0;
        }
        case kLabelNumber: {
            char text[kListLabelSize];
            FormatListNumber(&format, paragraph->numberValue, text);
            const CharFormat& numberFormat = FormatOrBase(document, format.numberFormat);
            // The background is stored one higher than its palette index: 0 means none, 1 means
            // entry 0. The highlight is filled before the text, which it would otherwise cover.
            if (numberFormat.background) {
                int32_t width = 0, height = 0;
                // The font must be selected before measuring, or the width would belong to another
                // font.
                SelectFontOnly(document, format.numberFormat, context);
                MeasureText(context, text, static_cast<int>(std::strlen(text)), &width, &height);
                const RECT highlight = {left, top, left + width, bottom};
                FillRectangleWith(context, &highlight, GetPaletteBrush(nullptr, numberFormat.background - 1));
            }
            DrawLabelText(document, context, text, format.numberFormat, left, baseline, numberFormat.colour);
            return 0;
        }
        case kLabelFilledCircle:
        case kLabelFilledDiamond:
        case kLabelHollowCircle:
        case kLabelHollowDiamond:
        case kLabelFilledSquare:
        case kLabelHollowSquare: {
            const CharFormat& bullet = FormatOrBase(document, format.bulletFormat);
            // The shape is a third of the bullet font's size, so 240 gives 80.
            const int32_t size = bullet.size / 3;
            return DrawBulletShape(document, context, format.kind, size, size, left, top, bottom, bullet.colour) ? 0
                                                                                                                 : -1;
        }
        default:
            return 0;
    }
}

// The symbol stands one outlineIndentStep left of the line's segment.
int DrawOutlineSymbol(DrawingContext* context, Document* document, const Paragraph* paragraph,
                      const LineRecord* record) {
    const int32_t ascent = record->ascent & kAscentMask;
    const int32_t descent = record->textHeight - ascent;
    // This equals ascent less descent. For height 240 and ascent 190 the descent is 50 and the
    // size 140, so the symbol runs from 50 below the text top down to the baseline.
    const int32_t size = record->textHeight - 2 * descent;
    int32_t x = record->segmentLeft - document->outlineIndentStep;
    int32_t y = record->textTop + descent;
    const int32_t pixels = LogicalLengthToDeviceX(context, size);
    POINT points[12];
    int count = 4;
    if ((paragraph->flags2 & kOutlineLevelMask) == 0) {
        // Rounded to a multiple of four pixels so the quarters are whole: 14 becomes 12, and the
        // square covers pixels 3 to 9.
        const int32_t s = DeviceLengthToLogicalX(context, (pixels + 1) / 4 * 4);
        RECT square = {x + s / 4, y + s / 4, x + 3 * s / 4, y + 3 * s / 4};
        RectToDevice(context, &square);
        points[0] = {square.left, square.top};
        points[1] = {square.right, square.top};
        points[2] = {square.right, square.bottom};
        points[3] = {square.left, square.bottom};
    } else if (!(paragraph->next && (paragraph->next->flags2 & kHiddenInOutline))) {
        // Reached when the next paragraph is missing or not hidden. A multiple of three gives
        // whole thirds: 14 becomes 15, with a bar 5 pixels high.
        const int32_t s = DeviceLengthToLogicalX(context, (pixels + 1) / 3 * 3);
        RECT bar = {x, y + s / 3, x + s, y + 2 * s / 3};
        RectToDevice(context, &bar);
        points[0] = {bar.left, bar.top};
        points[1] = {bar.right, bar.top};
        points[2] = {bar.right, bar.bottom};
        points[3] = {bar.left, bar.bottom};
    } else {
        // Both arms take the horizontal resolution so that the sign stays square.
        const int32_t u = DeviceLengthToLogicalX(context, (pixels + 1) / 3);
        // Snapping the origin before the corners are built puts them all at steps of u from one
        // pixel position.
        SnapToDevice(context, &x, &y);
        const POINT plus[12] = {{x, y + u},
                                {x + u, y + u},
                                {x + u, y},
                                {x + 2 * u, y},
                                {x + 2 * u, y + u},
                                {x + 3 * u, y + u},
                                {x + 3 * u, y + 2 * u},
                                {x + 2 * u, y + 2 * u},
                                {x + 2 * u, y + 3 * u},
                                {x + u, y + 3 * u},
                                {x + u, y + 2 * u},
                                {x, y + 2 * u}};
        std::memcpy(points, plus, sizeof plus);
        count = 12;
    }
    // The count tells how many points are in use: four for the square or bar, twelve for the plus.
    DrawPolygon(context, points, count, CachedPen(kPenBlack), CachedBrush(kBrushWindowBackground));
    return 1;
}
