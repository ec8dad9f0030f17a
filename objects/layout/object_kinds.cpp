/*
 * Finds the margin array inside an object's record by its kind, and converts between the rectangle
 * or end points a caller works with and the outer box an object stores. InitObjectGeometry writes
 * the kind first, because ObjectMargins picks the record type from it, and then grows the content
 * rectangle by the margins. NormaliseLineObject and LineObjectEndpoints undo each other: the first
 * turns two points into a box and two direction flags, the second reads the points back from them
 * with the same line width.
 */
#include "objects/layout/object_kinds.h"

#include "document/objects/text_frames.h"
#include "objects/model/form_field_object.h"
#include "objects/model/ole_object.h"
#include "objects/model/shape_objects.h"
#include "pictures/pictures.h"
#include "tables/model/table.h"

// The kind alone decides the cast, so it must match the record that was allocated. The result
// points into that record: writing through it changes the object's own margins.
int16_t* ObjectMargins(DocObject* object) {
    switch (object->kind) {
        case kObjectTextFrame:
            return static_cast<TextFrameObject*>(object)->margins;
        case kObjectTable:
            return static_cast<TableObject*>(object)->margins;
        case kObjectPicture:
            return static_cast<PictureObject*>(object)->insets;
        case kObjectRectangle:
        case kObjectEllipse:
            return static_cast<ShapeObject*>(object)->margins;
        case kObjectGroup:
            return static_cast<GroupObject*>(object)->margins;
        case kObjectOle:
            return static_cast<OleObject*>(object)->margins;
        case kObjectRule:
            return static_cast<RuleObject*>(object)->margins;
        case kObjectCheckBox:
        case kObjectDropDown:
        case kObjectFormField3:
            return static_cast<FormFieldObject*>(object)->margins;
        default:
            return nullptr;
    }
}

void InitObjectGeometry(int kind, DocObject* object, const int16_t rectangle[4], int32_t page, int16_t defaultMargin,
                        const int16_t* margins) {
    object->kind = static_cast<uint8_t>(kind);
    object->flags |= kWrapAround;
    const int16_t defaults[4] = {defaultMargin, defaultMargin, defaultMargin, defaultMargin};
    const int16_t none[4] = {0, 0, 0, 0};
    const int16_t* m = margins ? margins : defaults;
    if (int16_t* own = ObjectMargins(object))
        for (int i = 0; i < 4; ++i) own[i] = m[i];
    else
        m = none;
    // A rectangle of 100, 50, 300, 150 with margins of 10 gives x 90, y 40, width 220 and height
    // 120. Without own margins the zeros of `none` keep the box equal to the rectangle.
    object->x = rectangle[0] - m[0];
    object->y = rectangle[1] - m[1];
    object->width = rectangle[2] - rectangle[0] + m[0] + m[2];
    object->height = rectangle[3] - rectangle[1] + m[1] + m[3];
    object->page = page;
}

void LineObjectEndpoints(const LineObject* line, int32_t points[4]) {
    // The box grew by the whole width, half of it rounded down before the
    // start: the rest lies after the end, so that the points come back unchanged.
    const int32_t half = line->lineWidth / 2, rest = line->lineWidth - half;
    // With line width 5, half is 2 and rest 3: the points 10, 20 and 110, 20 are stored as x 8, y
    // 18, width 105, height 5, and come back here as 8 + 2 = 10 and 8 + 105 - 3 = 110.
    int32_t x0 = line->x + half, x1 = line->x + line->width - rest;
    int32_t y0 = line->y + half, y1 = line->y + line->height - rest;
    if (line->flags & kLineMirrored) {
        const int32_t t = x0;
        x0 = x1;
        x1 = t;
    }
    if (line->flags & kLineFlipped) {
        const int32_t t = y0;
        y0 = y1;
        y1 = t;
    }
    points[0] = x0;
    points[1] = y0;
    points[2] = x1;
    points[3] = y1;
}

void NormaliseLineObject(LineObject* line, const int32_t points[4]) {
    int32_t x0 = points[0], y0 = points[1], x1 = points[2], y1 = points[3];
    // The old direction goes first: a line dragged back to left-to-right would otherwise stay
    // mirrored, as the swaps below only set flags.
    line->flags &= ~(kLineMirrored | kLineFlipped);
    if (x1 < x0) {
        const int32_t t = x0;
        x0 = x1;
        x1 = t;
        line->flags |= kLineMirrored;
    }
    if (y1 < y0) {
        const int32_t t = y0;
        y0 = y1;
        y1 = t;
        line->flags |= kLineFlipped;
    }
    const int32_t half = line->lineWidth / 2;
    line->x = x0 - half;
    line->y = y0 - half;
    line->width = x1 - x0 + line->lineWidth;
    line->height = y1 - y0 + line->lineWidth;
}
