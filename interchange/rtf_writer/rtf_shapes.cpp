/*
 * Writes drawn objects as RTF shape groups made of name and value properties, and picture borders
 * as the same kind of properties. Single shapes and group members share one path through
 * WriteDrawnShape; the flag inGroup decides whether a rectangle goes out as page position words or
 * as coordinates relative to the group. Lengths come in as document units and leave as twips for
 * rectangles, but as EMU for line widths and wrap distances. A failure returns at once with the
 * groups still open, so the output is of no use after it.
 */
#include "interchange/rtf_writer/rtf_shapes.h"

#include "base/text/format_text.h"
#include "document/formats/borders.h"
#include "document/formats/palette.h"
#include "document/objects/doc_object.h"
#include "interchange/rtf_words.h"
#include "interchange/rtf_writer/rtf_output.h"
#include "layout/formatter/paragraph_settings.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/shape_objects.h"

namespace {

constexpr int32_t kEmuPerUnit = 762;  // 914400 EMU an inch, 1200 units
// Values of the shapeType property.
constexpr int32_t kShapeRectangle = 1;
constexpr int32_t kShapeRoundRectangle = 2;
constexpr int32_t kShapeEllipse = 3;
constexpr int32_t kShapeLine = 20;

// Colours go as RGB numbers (red in the low byte).
int32_t RgbOf(int colour) { return static_cast<int32_t>(GetPaletteColor(nullptr, colour) & 0xFFFFFF); }

// Gives {\sp{\sn name}{\sv value}}. The longest number, -2147483648, takes 12 bytes with its
// terminator and fits the buffer.
int WriteProperty(RtfWriteState* state, const char* name, int32_t value) {
    char number[16];
    FormatText(number, sizeof number, "%d", static_cast<int>(value));
    return OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfSp) || OpenRtfGroup(state) ||
           RtfWriteKeyword(state, kRtfSn) || WriteRtfTextItem(state, name) || CloseRtfGroup(state) ||
           OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfSv) || WriteRtfTextItem(state, number) ||
           CloseRtfGroup(state) || CloseRtfGroup(state);
}

// A group's members give their rectangle in the group's coordinates, which
// the group sets to its own rectangle in twips on the page.
bool inGroup = false;

// The rectangle is left, top, right, bottom in document units. The last two words of the page form
// make readers measure both directions from the page's edges.
int WriteRectangle(RtfWriteState* state, const int32_t rect[4]) {
    if (inGroup) {
        static const char* const kRelative[] = {"relLeft", "relTop", "relRight", "relBottom"};
        for (int i = 0; i < 4; ++i)
            if (WriteProperty(state, kRelative[i], TwipsOfUnits(rect[i]))) return 1;
        return 0;
    }
    return RtfWriteKeyword(state, kRtfShpleft, TwipsOfUnits(rect[0])) ||
           RtfWriteKeyword(state, kRtfShptop, TwipsOfUnits(rect[1])) ||
           RtfWriteKeyword(state, kRtfShpright, TwipsOfUnits(rect[2])) ||
           RtfWriteKeyword(state, kRtfShpbottom, TwipsOfUnits(rect[3])) || RtfWriteKeyword(state, kRtfShpbxpage) ||
           RtfWriteKeyword(state, kRtfShpbypage);
}

int WriteLineProperties(RtfWriteState* state, const LineObject* line) {
    // The rectangle of the end points, taken as a reader takes it back: the
    // box less half the width before the start and the rest after the end
    // (an odd width would otherwise grow the box by a unit at each reading).
    const int32_t before = line->lineWidth / 2, after = line->lineWidth - before;
    const int32_t rect[4] = {line->x + before, line->y + before, line->x + line->width - after,
                             line->y + line->height - after};
    // The rectangle only bounds the line; the two flips tell which diagonal it follows.
    return WriteRectangle(state, rect) || WriteProperty(state, "shapeType", kShapeLine) ||
           WriteProperty(state, "fFlipH", (line->flags & kLineMirrored) ? 1 : 0) ||
           WriteProperty(state, "fFlipV", (line->flags & kLineFlipped) ? 1 : 0) ||
           WriteProperty(state, "lineColor", RgbOf(line->colour)) ||
           WriteProperty(state, "lineWidth", line->lineWidth * kEmuPerUnit);
}

int WriteShapeProperties(RtfWriteState* state, const ShapeObject* shape) {
    // The object's box includes its margins, while the shape's rectangle is the drawn part alone.
    // The margins go out separately as wrap distances, in the same order of left, top, right,
    // bottom.
    const int32_t rect[4] = {shape->x + shape->margins[0], shape->y + shape->margins[1],
                             shape->x + shape->width - shape->margins[2], shape->y + shape->height - shape->margins[3]};
    // A kind other than the rectangle ends up as an ellipse, so lines must not come here.
    int32_t type = kShapeEllipse;
    if (shape->kind == kObjectRectangle) type = shape->cornerWidth > 0 ? kShapeRoundRectangle : kShapeRectangle;
    const bool lined = shape->outline.kind != kBorderNone;
    const bool filled = shape->fill.pattern != 0;
    static const char* const kDistances[] = {"dxWrapDistLeft", "dyWrapDistTop", "dxWrapDistRight", "dyWrapDistBottom"};
    if (WriteRectangle(state, rect) || WriteProperty(state, "shapeType", type)) return 1;
    for (int i = 0; i < 4; ++i)
        if (WriteProperty(state, kDistances[i], shape->margins[i] * kEmuPerUnit)) return 1;
    // The line and fill switches are written even when 0, so that a reader's defaults do not add
    // either one. Colours and widths follow only where they apply.
    return WriteProperty(state, "fLine", lined ? 1 : 0) ||
           (lined && (WriteProperty(state, "lineColor", RgbOf(shape->outline.colour)) ||
                      WriteProperty(state, "lineWidth", shape->outline.width * kEmuPerUnit))) ||
           WriteProperty(state, "fFilled", filled ? 1 : 0) ||
           (filled && WriteProperty(state, "fillColor", RgbOf(shape->fill.foreground)));
}

// One line of a picture, around it (side "") or on one side.
int WritePictureLine(RtfWriteState* state, const Border& line, const char* side) {
    // The side is put into the middle of the property name: an empty side turns f%sLine into
    // fLine.
    auto property = [state, side](const char* format, int32_t value) {
        char name[24];
        FormatText(name, sizeof name, format, side);
        return WriteProperty(state, name, value);
    };
    // An explicit 0 is needed for a side without a line, as the line around the picture has
    // already been switched on for all sides.
    if (line.kind == kBorderNone) return property("f%sLine", 0);
    // A double line is as wide as both lines and the gap between them.
    return property("f%sLine", 1) || property("line%sColor", RgbOf(line.colour)) ||
           property("line%sWidth", BorderExtent(&line, 0) * kEmuPerUnit) ||
           (line.kind == kBorderDouble && property("line%sStyle", kRtfLineStyleDouble));
}

bool IsDrawnKind(int kind) { return kind == kObjectLine || kind == kObjectRectangle || kind == kObjectEllipse; }

// The object's kind decides the cast, so only kinds accepted by IsDrawnKind may be passed. The two
// closing calls end the \shpinst destination and then the \shp group.
int WriteDrawnShape(RtfWriteState* state, const DocObject* object) {
    if (OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfShp) || OpenRtfDestination(state, kRtfShpinst)) return 1;
    const int failed = object->kind == kObjectLine
                           ? WriteLineProperties(state, static_cast<const LineObject*>(object))
                           : WriteShapeProperties(state, static_cast<const ShapeObject*>(object));
    return failed || CloseRtfGroup(state) || CloseRtfGroup(state);
}

// Members of kinds that have no shape form here (frames, pictures, groups
// in groups) are left out of the group.
int WriteShapeGroup(RtfWriteState* state, const GroupObject* group) {
    // Written while inGroup is still false, so the group itself is placed by page words.
    const int32_t rect[4] = {group->x + group->margins[0], group->y + group->margins[1],
                             group->x + group->width - group->margins[2], group->y + group->height - group->margins[3]};
    static const char* const kSpace[] = {"groupLeft", "groupTop", "groupRight", "groupBottom"};
    static const char* const kDistances[] = {"dxWrapDistLeft", "dyWrapDistTop", "dxWrapDistRight", "dyWrapDistBottom"};
    if (OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfShpgrp) || OpenRtfDestination(state, kRtfShpinst) ||
        WriteRectangle(state, rect))
        return 1;
    // The group's coordinate space equals its own rectangle on the page in twips. Members can
    // therefore give their page positions unchanged, with no shift or scaling: a member at 600
    // units is written as 720 whether the group starts there or not.
    for (int i = 0; i < 4; ++i)
        if (WriteProperty(state, kSpace[i], TwipsOfUnits(rect[i])) ||
            WriteProperty(state, kDistances[i], group->margins[i] * kEmuPerUnit))
            return 1;
    // From here until the loop ends, WriteRectangle uses the relative form. A failing member only
    // stops the loop, so the flag is cleared on that path too and the next shape is placed by the
    // page again.
    inGroup = true;
    int failed = 0;
    for (const DocObject* member = group->firstMember; member && !failed; member = member->next)
        if (IsDrawnKind(member->kind)) failed = WriteDrawnShape(state, member);
    inGroup = false;
    return failed || CloseRtfGroup(state) || CloseRtfGroup(state);
}

}  // namespace

// Callers ask this before WriteRtfShape, which does not check the kind itself.
bool IsRtfShapeKind(int kind) { return IsDrawnKind(kind) || kind == kObjectGroup; }

int WriteRtfShape(RtfWriteState* state, const DocObject* object) {
    if (object->kind == kObjectGroup) return WriteShapeGroup(state, static_cast<const GroupObject*>(object));
    return WriteDrawnShape(state, object);
}

// The first side that has a line stands for the line around the picture. If only the top has none,
// the bottom is taken, the sides count as different, and all four are then written one by one, the
// top as switched off.
int WriteRtfPictureLines(RtfWriteState* state, const Border sides[4]) {
    const Border* around = nullptr;
    for (int i = 0; i < 4 && !around; ++i)
        if (sides[i].kind != kBorderNone) around = &sides[i];
    if (!around) return 0;
    bool alike = true;
    for (int i = 0; i < 4; ++i) alike = alike && MatchBorders(&sides[i], around);
    // The common line comes first and the sides after it, so that a side's own properties override
    // it.
    if (OpenRtfDestination(state, kRtfPicprop) || WritePictureLine(state, *around, "")) return 1;
    for (int i = 0; i < 4 && !alike; ++i)
        if (WritePictureLine(state, sides[i], kRtfLineSideNames[i])) return 1;
    return CloseRtfGroup(state);
}
