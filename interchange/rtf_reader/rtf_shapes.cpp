// Drawn shapes (\shp): lines, rectangles, rounded rectangles and ellipses,
// placed on the page the text has reached, alone or as the members of a
// group (\shpgrp). Shapes of other types (pictures, text boxes) are passed
// over; their pictures are read on their own, with the lines their own
// properties (\picprop) give.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/numbers/muldiv.h"
#include "base/text/format_text.h"
#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "interchange/rtf_reader/rtf_reader_state.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/object_placement.h"
#include "objects/model/shape_objects.h"

namespace {

// Control words and name and value pairs gather in one RtfShape of the reader state, which becomes
// a document object when the shape's group closes. RtfShapeHandler sets destinations and
// positions, RtfShapeNameEnd keeps a name until RtfShapeValueEnd applies its value, and
// RtfShapeEnd builds the object. A group and its members share that one record, so it is set aside
// in groupShape while a member is read. A lone shape is linked to its page at once; members hang
// from a group object that RtfShapeGroupEnd links. Picture lines gather in pictureLines instead,
// and RtfPictureBorders turns them into four borders.
constexpr int32_t kShapeRectangle = 1;
constexpr int32_t kShapeRoundRectangle = 2;
constexpr int32_t kShapeEllipse = 3;
constexpr int32_t kShapeLine = 20;
constexpr int32_t kEmuPerUnit = 762;       // 914400 EMU an inch, 1200 units
constexpr int32_t kDefaultLineEmu = 9525;  // three quarters of a point
// In units, like the corner below: at 1200 to the inch, a tenth and a quarter of an inch.
constexpr int16_t kShapeMargin = 120;
constexpr int16_t kRoundedCorner = 300;

// Lengths of the file are kept within what the records hold: a page is far
// smaller, and widths and distances beyond an inch are no drawing's.
constexpr int32_t kLargestPlace = 30000;
constexpr int32_t kLargestWidth = 1200;

int32_t Within(int32_t value, int32_t low, int32_t high) { return value < low ? low : value > high ? high : value; }

// The limit keeps a place within int16_t, to which PageRectangle narrows it.
int32_t UnitsOfTwips(int32_t twips) { return Within(RtfTwips(twips), -kLargestPlace, kLargestPlace); }

// A width or distance given in EMU, or the default when the file gives none.
int16_t UnitsOfEmu(int32_t emu, int32_t fallback) {
    // A negative value means the file gave none. The fallback is already in units, not EMU, and is
    // not limited. Division drops the remainder: 9525 / 762 gives 12.
    return static_cast<int16_t>(emu >= 0 ? Within(emu / kEmuPerUnit, 0, kLargestWidth) : fallback);
}

int16_t PaletteEntry(int32_t rgb) {
    // The lowest byte is the first component, so 0x0000FF gives {255, 0, 0}.
    const uint8_t components[3] = {static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8),
                                   static_cast<uint8_t>(rgb >> 16)};
    return RtfPaletteEntryOfRgb(components);
}

// Stores one property under its exact, case-sensitive name; a name found in no table leaves the
// shape as it was. Numbers are kept as the file gives them, in EMU or group coordinates, and are
// converted only when the object is built.
void ApplyProperty(RtfShape* shape, const char* name, int32_t value) {
    struct Named {
        const char* name;
        int32_t RtfShape::*field;
    };
    static const Named kNumbers[] = {{"shapeType", &RtfShape::type},      {"lineColor", &RtfShape::lineColor},
                                     {"fillColor", &RtfShape::fillColor}, {"lineWidth", &RtfShape::lineWidth},
                                     {"fFilled", &RtfShape::filled},      {"fLine", &RtfShape::line}};
    for (const Named& n : kNumbers)
        if (std::strcmp(name, n.name) == 0) shape->*n.field = value;
    if (std::strcmp(name, "fFlipH") == 0) shape->flipH = value != 0;
    if (std::strcmp(name, "fFlipV") == 0) shape->flipV = value != 0;
    static const char* const kDistances[] = {"dxWrapDistLeft", "dyWrapDistTop", "dxWrapDistRight", "dyWrapDistBottom"};
    for (int i = 0; i < 4; ++i)
        if (std::strcmp(name, kDistances[i]) == 0) shape->wrapDistance[i] = value;
    static const char* const kRelative[] = {"relLeft", "relTop", "relRight", "relBottom"};
    static const char* const kGroupSpace[] = {"groupLeft", "groupTop", "groupRight", "groupBottom"};
    for (int i = 0; i < 4; ++i) {
        if (std::strcmp(name, kRelative[i]) == 0) {
            shape->relative[i] = value;
            // Any one of the four edges sets the flag; edges the file leaves out stay 0 from
            // NewShape.
            shape->relativeGiven = true;
        }
        if (std::strcmp(name, kGroupSpace[i]) == 0) {
            shape->groupSpace[i] = value;
            shape->groupSpaceGiven = true;
        }
    }
}

// The properties of a picture's line around it (fLine, lineColor, lineWidth,
// lineStyle) and of each side's own line (fTopLine, lineTopColor ...).
void ApplyPictureLineProperty(RtfPictureLines* lines, const char* name, int32_t value) {
    // Each format serves five names: an empty side gives the line around ("lineColor"), a side's
    // name gives that side's own ("lineTopColor").
    static const struct {
        const char* format;
        int32_t RtfLine::*field;
    } kFields[] = {{"f%sLine", &RtfLine::shown},
                   {"line%sColor", &RtfLine::colour},
                   {"line%sWidth", &RtfLine::width},
                   {"line%sStyle", &RtfLine::style}};
    for (int side = -1; side < 4; ++side) {
        RtfLine* line = side < 0 ? &lines->around : &lines->sides[side];
        for (const auto& f : kFields) {
            char expected[kRtfShapeNameSize];
            FormatText(expected, sizeof expected, f.format, side < 0 ? "" : kRtfLineSideNames[side]);
            if (std::strcmp(name, expected) == 0) line->*f.field = value;
        }
    }
}

// A side of a picture: what its own line does not say, the line around says.
Border PictureSide(const RtfLine& own, const RtfLine& around) {
    // Each field falls back on its own, so a side may give its colour and still take width and
    // style from the line around. -1 marks a field as not given; 0 is a given value, which is how
    // a side turns off a line the line around shows.
    auto given = [&](int32_t RtfLine::*field) { return own.*field >= 0 ? own.*field : around.*field; };
    Border border = {};
    // A picture has a line only when the file asks for one: -1 on both levels gives none. Shapes
    // differ, as MakeShape draws the outline unless told not to.
    if (given(&RtfLine::shown) <= 0) return border;
    border.kind = given(&RtfLine::style) == kRtfLineStyleDouble ? kBorderDouble : kBorderSingle;
    // A double line's width is that of both lines and the gap between, as wide as each.
    const int16_t width = UnitsOfEmu(given(&RtfLine::width), kDefaultLineEmu / kEmuPerUnit);
    // With the default width of 12, a double line gets 4 for each line and 4 for the gap, a single
    // one 12. The lower limit of 1 keeps a very thin line from vanishing.
    border.width = border.gap = border.outerWidth =
        static_cast<int16_t>(border.kind == kBorderDouble ? std::max(width / 3, 1) : std::max<int>(width, 1));
    const int32_t colour = given(&RtfLine::colour);
    border.colour = colour >= 0 ? PaletteEntry(colour) : 0;
    return border;
}

// Looks at the group around, because the handler has already given the inner group the name or
// value destination.
bool InPictureProperties(const RtfGroupState* inner) {
    return inner->enclosing && inner->enclosing->destination == kRtfPictureProperties;
}

// Zero is a real value for colours, widths and flags (black, or no fill), so these fields start at
// -1 to tell "not given" from "given as 0". The type starts at 0, which is none of the drawn
// types.
RtfShape NewShape() {
    RtfShape shape{};
    shape.lineColor = shape.fillColor = shape.lineWidth = shape.filled = shape.line = -1;
    for (int32_t& distance : shape.wrapDistance) distance = -1;
    return shape;
}

// A member's rectangle in the group's own coordinates, in twips on the page.
void MemberRectangle(const RtfShape& group, RtfShape* member) {
    if (!member->relativeGiven) return;
    // Without coordinates of its own the group's page rectangle serves as the space, and the
    // mapping leaves the member's numbers unchanged.
    const int32_t* space = group.groupSpaceGiven ? group.groupSpace : group.rect;
    for (int i = 0; i < 4; ++i) {
        // Even indices are x and odd ones y, so along picks the group's left or top, and along + 2
        // the opposite edge.
        const int along = i % 2;
        const int32_t from = space[along], extent = space[along + 2] - space[along];
        const int32_t to = group.rect[along + 2] - group.rect[along];
        // With a space from 0 to 1000 and a group from 1440 to 2880 twips, a relative place of 500
        // gives 1440 + 500 * 1440 / 1000 = 2160. A space without extent puts the edge on the
        // group's left or top, which avoids dividing by zero.
        member->rect[i] = group.rect[along] + (extent ? MulDivRound(member->relative[i] - from, to, extent) : 0);
    }
    // The result is measured from where the group is, so the member must take over the group's
    // choice of page edge or margin.
    member->pageX = group.pageX;
    member->pageY = group.pageY;
}

// The shape's content rectangle on the page, in units.
void PageRectangle(const RtfReaderState* state, const RtfShape& shape, int16_t out[4]) {
    // Places count from the margin unless the file asked for the page edge, separately for each
    // axis. Every edge is limited by itself, so a shape hanging over the left or top of the page
    // is cut there, not moved.
    const int16_t* page = state->documentPage;
    const int32_t left = shape.pageX ? 0 : page[kPageWordMarginLeft];
    const int32_t top = shape.pageY ? 0 : page[kPageWordMarginTop];
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<int16_t>(Within((i % 2 ? top : left) + UnitsOfTwips(shape.rect[i]), 0, kLargestPlace));
    // A rectangle given right to left or bottom to top is the same rectangle.
    for (int i = 0; i < 2; ++i) {
        // Compares left with right, then top with bottom; callers can rely on an ordered
        // rectangle.
        if (out[i + 2] >= out[i]) continue;
        const int16_t t = out[i];
        out[i] = out[i + 2];
        out[i + 2] = t;
    }
}

DocObject* MakeLine(Document* d, const RtfShape& shape, const int16_t rect[4], int32_t page) {
    auto* line = static_cast<LineObject*>(DocumentAlloc(d, sizeof(LineObject)));
    if (!line) return nullptr;
    InitObjectGeometry(kObjectLine, line, rect, page, 0, nullptr);
    line->lineWidth = UnitsOfEmu(shape.lineWidth, kDefaultLineEmu / kEmuPerUnit);
    line->colour = static_cast<uint16_t>(shape.lineColor >= 0 ? PaletteEntry(shape.lineColor) : 0);
    // The rectangle is ordered by now, so only the flips tell which diagonal the line takes. With
    // flipH alone it runs from the right top to the left bottom.
    const int32_t points[4] = {shape.flipH ? rect[2] : rect[0], shape.flipV ? rect[3] : rect[1],
                               shape.flipH ? rect[0] : rect[2], shape.flipV ? rect[1] : rect[3]};
    NormaliseLineObject(line, points);
    return line;
}

DocObject* MakeShape(Document* d, const RtfShape& shape, const int16_t rect[4], int32_t page) {
    auto* made = static_cast<ShapeObject*>(DocumentAlloc(d, sizeof(ShapeObject)));
    if (!made) return nullptr;
    int16_t margins[4];
    for (int i = 0; i < 4; ++i) margins[i] = UnitsOfEmu(shape.wrapDistance[i], kShapeMargin);
    // A rounded rectangle is a rectangle object too; only the corner sizes set below make the
    // difference.
    InitObjectGeometry(shape.type == kShapeEllipse ? kObjectEllipse : kObjectRectangle, made, rect, page, 0, margins);
    // -1, not given, also draws the outline; only an explicit 0 leaves it out.
    if (shape.line != 0) {
        made->outline.kind = kBorderSingle;
        made->outline.width = UnitsOfEmu(shape.lineWidth, kDefaultLineEmu / kEmuPerUnit);
        made->outline.colour = shape.lineColor >= 0 ? PaletteEntry(shape.lineColor) : 0;
    }
    // Filled unless the file says otherwise; white when no colour is named.
    if (shape.filled != 0) {
        made->fill.pattern = 1;
        made->fill.percent = 100;
        made->fill.foreground = PaletteEntry(shape.fillColor >= 0 ? shape.fillColor : 0xFFFFFF);
    }
    if (shape.type == kShapeRoundRectangle) made->cornerWidth = made->cornerHeight = kRoundedCorner;
    return made;
}

// A group is made with its first member, from its own rectangle; the members
// chain behind it, each one's previous being the group.
int AddGroupMember(RtfReaderState* state, DocObject* member, int32_t page) {
    // Making the group only now means that a group without drawn members leaves no object behind.
    // Its rectangle and margins come from groupShape as it stands at the first member made, so
    // later words of the group no longer change them.
    Document* d = state->document;
    GroupObject* group = state->shapeGroup;
    if (!group) {
        group = static_cast<GroupObject*>(DocumentAlloc(d, sizeof(GroupObject)));
        if (!group) return RtfOutOfMemory();
        const RtfShape& own = state->groupShape;
        int16_t rect[4];
        PageRectangle(state, own, rect);
        int16_t margins[4];
        for (int i = 0; i < 4; ++i) margins[i] = UnitsOfEmu(own.wrapDistance[i], kShapeMargin);
        InitObjectGeometry(kObjectGroup, group, rect, page, 0, margins);
        group->referenceX = rect[0];
        group->referenceY = rect[1];
        group->orderNumber = -1;
        state->shapeGroup = group;
    }
    member->previous = group;
    member->next = nullptr;
    // Walks to the end of the chain so that members keep the order of the file.
    DocObject** link = &group->firstMember;
    while (*link) link = &(*link)->next;
    *link = member;
    ++group->memberCount;
    return 0;
}

}  // namespace

// Places the finished group on the page of its first member.
int RtfShapeGroupEnd(RtfReaderState* state) {
    GroupObject* group = state->shapeGroup;
    // Cleared before anything can fail, so the state does not keep a pointer to a group that is
    // destroyed below.
    state->shapeGroup = nullptr;
    if (!group) return 0;
    Document* d = state->document;
    const int32_t page = group->page;
    if (!AddObject(d, group, kAddObjectBulk) || !LinkObjectToPage(d, group, nullptr, page, 0)) {
        DestroyObject(d, group);
        return RtfOutOfMemory();
    }
    RtfObjectPlaced(state, group);
    return 0;
}

bool RtfIsShapeDestination(int destination) { return destination == kRtfShape || destination == kRtfShapeGroup; }

// The first switch takes the words that open or change a destination and judges each by where it
// stands. The second takes position words, which count only inside a shape or group; both kinds
// fill state->shape.
int RtfShapeHandler(RtfReaderState* state, int index) {
    RtfShape& shape = state->shape;
    const int destination = state->group->destination;
    const int32_t n = RtfParameter(state);
    switch (index) {
        case kRtfShp:
            // Shapes count in the main text only, and in a group of one level.
            if (destination == kRtfShapeGroup) {
                // Must come before NewShape, which overwrites the same record; RtfShapeEnd puts
                // the group's copy back.
                state->groupShape = shape;
            } else if (destination != kRtfBody) {
                // This also covers a shape within a shape, whose words would otherwise overwrite
                // the outer one's.
                return RtfSetDestination(state, kRtfIgnored);
            }
            shape = NewShape();
            return RtfSetDestination(state, kRtfShape);
        case kRtfShpgrp:
            if (destination != kRtfBody) return RtfSetDestination(state, kRtfIgnored);
            shape = NewShape();
            state->shapeGroup = nullptr;
            return RtfSetDestination(state, kRtfShapeGroup);
        case kRtfShpinst: {
            // "\*" made the group ignored; inside a shape its words count.
            const int enclosing =
                state->group->enclosing ? state->group->enclosing->destination : static_cast<int>(kRtfIgnored);
            // Taking the enclosing destination, not a fixed one, keeps a group's instructions
            // apart from a shape's, so that a \shp inside them is still seen as a member.
            if (enclosing == kRtfShape || enclosing == kRtfShapeGroup) return RtfSetDestination(state, enclosing);
            return 0;
        }
        case kRtfSn:
            return RtfIsShapeDestination(destination) || destination == kRtfPictureProperties
                       ? RtfSetDestination(state, kRtfShapeName)
                       : 0;
        case kRtfSv:
            return RtfIsShapeDestination(destination) || destination == kRtfPictureProperties
                       ? RtfSetDestination(state, kRtfShapeValue)
                       : 0;
        default:
            break;
    }
    if (!RtfIsShapeDestination(destination)) return 0;
    switch (index) {
        case kRtfShpleft:
            // Edges are stored left, top, right, bottom, in twips; PageRectangle and
            // MemberRectangle count on this order.
            shape.rect[0] = n;
            break;
        case kRtfShptop:
            shape.rect[1] = n;
            break;
        case kRtfShpright:
            shape.rect[2] = n;
            break;
        case kRtfShpbottom:
            shape.rect[3] = n;
            break;
        case kRtfShpbxpage:
            shape.pageX = true;
            break;
        case kRtfShpbypage:
            shape.pageY = true;
            break;
        default:
            break;
    }
    return 0;
}

// Keeps the property's name in the state, since the value comes in a group of its own. The text of
// the group runs from textStart to textLength; a longer name is cut to fit with its closing zero.
int RtfShapeNameEnd(RtfReaderState* state, RtfGroupState* inner) {
    char* name = InPictureProperties(inner) ? state->pictureLines.name : state->shape.name;
    const uint32_t length = state->textLength - inner->textStart;
    const uint32_t kept = length < kRtfShapeNameSize - 1 ? length : kRtfShapeNameSize - 1;
    if (state->text) std::memcpy(name, state->text + inner->textStart, kept);
    name[kept] = 0;
    return 0;
}

int RtfShapeValueEnd(RtfReaderState* state, RtfGroupState* inner) {
    const bool picture = InPictureProperties(inner);
    char* name = picture ? state->pictureLines.name : state->shape.name;
    char value[16] = {};
    const uint32_t length = state->textLength - inner->textStart;
    // A text of 16 characters or more is left out whole, not cut, so that no wrong number is read
    // from its beginning. The zeroed buffer ends the shorter ones.
    if (state->text && length < sizeof value) std::memcpy(value, state->text + inner->textStart, length);
    // An empty value changes nothing. A text that does not begin with a number reads as 0 and is
    // applied as such.
    if (value[0]) {
        const auto number = static_cast<int32_t>(std::strtol(value, nullptr, 10));
        if (picture)
            ApplyPictureLineProperty(&state->pictureLines, name, number);
        else
            ApplyProperty(&state->shape, name, number);
    }
    // A value that follows without a new name then matches no property.
    name[0] = 0;
    return 0;
}

// Properties overwrite only the fields they name, so without this reset the values of one picture
// would carry over to the next.
void RtfResetPictureLines(RtfPictureLines* lines) {
    const RtfLine none = {-1, -1, -1, -1};
    lines->around = none;
    for (RtfLine& side : lines->sides) side = none;
    lines->name[0] = 0;
}

// Fills all four sides, in the order of lines.sides, whatever the result; true means at least one
// has a line.
bool RtfPictureBorders(const RtfPictureLines& lines, Border sides[4]) {
    bool any = false;
    for (int side = 0; side < 4; ++side) {
        sides[side] = PictureSide(lines.sides[side], lines.around);
        any = any || sides[side].kind != kBorderNone;
    }
    return any;
}

int RtfShapeEnd(RtfReaderState* state) {
    RtfShape& shape = state->shape;
    const bool member = state->group->enclosing && state->group->enclosing->destination == kRtfShapeGroup;
    if (member) MemberRectangle(state->groupShape, &shape);
    const bool drawn = shape.type == kShapeLine || shape.type == kShapeRectangle ||
                       shape.type == kShapeRoundRectangle || shape.type == kShapeEllipse;
    // A copy, because shape refers to the state's record, which the next step overwrites for a
    // member. The group's record comes back before the early returns, so members that are not
    // drawn restore it too.
    const RtfShape made = shape;
    // The group's own words go on after the member.
    if (member) shape = state->groupShape;
    if (!drawn) return 0;
    Document* d = state->document;
    // The text is laid out first, so that the last page is the one it has reached by now.
    RtfFormatMainFlow(state);
    const int32_t page = RtfLastPageIndex(state);
    // Without a page to stand on the shape is dropped and reading goes on.
    if (!d->pages || page >= d->mainFlow->pageCount) return 0;
    int16_t rect[4];
    PageRectangle(state, made, rect);
    DocObject* object = made.type == kShapeLine ? MakeLine(d, made, rect, page) : MakeShape(d, made, rect, page);
    if (!object) return RtfOutOfMemory();
    object->orderNumber = -1;
    if (!AddObject(d, object, kAddObjectBulk)) {
        DestroyObject(d, object);
        return RtfOutOfMemory();
    }
    // A member is not linked to the page or reported as placed by itself; RtfShapeGroupEnd does
    // both for the whole group.
    if (member) return AddGroupMember(state, object, page);
    // Each shape of the file stands in front of those before it.
    if (!LinkObjectToPage(d, object, nullptr, page, 0)) {
        DestroyObject(d, object);
        return RtfOutOfMemory();
    }
    RtfObjectPlaced(state, object);
    return 0;
}
