#include "interchange/rtf_writer/rtf_shapes.h"

#include "base/text/format_text.h"
#include "document/formats/palette.h"
#include "document/objects/doc_object.h"
#include "interchange/rtf_words.h"
#include "interchange/rtf_writer/rtf_output.h"
#include "objects/objects.h"

namespace {

constexpr int32_t kEmuPerUnit = 762;  // 914400 EMU an inch, 1200 units
constexpr int32_t kShapeRectangle = 1;
constexpr int32_t kShapeRoundRectangle = 2;
constexpr int32_t kShapeEllipse = 3;
constexpr int32_t kShapeLine = 20;

// Colours go as RGB numbers (red in the low byte).
int32_t RgbOf(int colour) { return static_cast<int32_t>(GetPaletteColor(nullptr, colour) & 0xFFFFFF); }

int WriteProperty(RtfWriteState* state, const char* name, int32_t value) {
    char number[16];
    FormatText(number, sizeof number, "%d", static_cast<int>(value));
    return OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfSp) || OpenRtfGroup(state) ||
           RtfWriteKeyword(state, kRtfSn) || WriteRtfTextItem(state, name) || CloseRtfGroup(state) ||
           OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfSv) || WriteRtfTextItem(state, number) ||
           CloseRtfGroup(state) || CloseRtfGroup(state);
}

int WriteRectangle(RtfWriteState* state, const int32_t rect[4]) {
    return RtfWriteKeyword(state, kRtfShpleft, TwipsOfUnits(rect[0])) ||
           RtfWriteKeyword(state, kRtfShptop, TwipsOfUnits(rect[1])) ||
           RtfWriteKeyword(state, kRtfShpright, TwipsOfUnits(rect[2])) ||
           RtfWriteKeyword(state, kRtfShpbottom, TwipsOfUnits(rect[3])) || RtfWriteKeyword(state, kRtfShpbxpage) ||
           RtfWriteKeyword(state, kRtfShpbypage);
}

int WriteLineProperties(RtfWriteState* state, const LineObject* line) {
    int32_t points[4];
    LineObjectEndpoints(line, points);
    const int32_t rect[4] = {
        points[0] < points[2] ? points[0] : points[2], points[1] < points[3] ? points[1] : points[3],
        points[0] < points[2] ? points[2] : points[0], points[1] < points[3] ? points[3] : points[1]};
    return WriteRectangle(state, rect) || WriteProperty(state, "shapeType", kShapeLine) ||
           WriteProperty(state, "fFlipH", (line->flags & kLineMirrored) ? 1 : 0) ||
           WriteProperty(state, "fFlipV", (line->flags & kLineFlipped) ? 1 : 0) ||
           WriteProperty(state, "lineColor", RgbOf(line->colour)) ||
           WriteProperty(state, "lineWidth", line->lineWidth * kEmuPerUnit);
}

int WriteShapeProperties(RtfWriteState* state, const ShapeObject* shape) {
    const int32_t rect[4] = {shape->x + shape->margins[0], shape->y + shape->margins[1],
                             shape->x + shape->width - shape->margins[2], shape->y + shape->height - shape->margins[3]};
    int32_t type = kShapeEllipse;
    if (shape->kind == kObjectRectangle) type = shape->cornerWidth > 0 ? kShapeRoundRectangle : kShapeRectangle;
    const bool lined = shape->outline.kind != kBorderNone;
    const bool filled = shape->fill.pattern != 0;
    static const char* const kDistances[] = {"dxWrapDistLeft", "dyWrapDistTop", "dxWrapDistRight", "dyWrapDistBottom"};
    if (WriteRectangle(state, rect) || WriteProperty(state, "shapeType", type)) return 1;
    for (int i = 0; i < 4; ++i)
        if (WriteProperty(state, kDistances[i], shape->margins[i] * kEmuPerUnit)) return 1;
    return WriteProperty(state, "fLine", lined ? 1 : 0) ||
           (lined && (WriteProperty(state, "lineColor", RgbOf(shape->outline.colour)) ||
                      WriteProperty(state, "lineWidth", shape->outline.width * kEmuPerUnit))) ||
           WriteProperty(state, "fFilled", filled ? 1 : 0) ||
           (filled && WriteProperty(state, "fillColor", RgbOf(shape->fill.foreground)));
}

}  // namespace

bool IsRtfShapeKind(int kind) { return kind == kObjectLine || kind == kObjectRectangle || kind == kObjectEllipse; }

int WriteRtfShape(RtfWriteState* state, const DocObject* object) {
    if (OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfShp) || OpenRtfDestination(state, kRtfShpinst)) return 1;
    const int failed = object->kind == kObjectLine
                           ? WriteLineProperties(state, static_cast<const LineObject*>(object))
                           : WriteShapeProperties(state, static_cast<const ShapeObject*>(object));
    return failed || CloseRtfGroup(state) || CloseRtfGroup(state);
}
