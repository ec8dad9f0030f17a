// The geometry every object kind starts with, and the end points of lines
// whatever way they were drawn.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "document/objects/text_frames.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/form_field_object.h"
#include "objects/model/ole_object.h"
#include "objects/model/shape_objects.h"
#include "pictures/picture_ref.h"
#include "tables/model/table.h"

namespace {

// Room for the largest kind record, zeroed.
union AnyObject {
    TextFrameObject frame;
    TableObject table;
    PictureObject picture;
    LineObject line;
    ShapeObject shape;
    GroupObject group;
    OleObject ole;
    RuleObject rule;
    FormFieldObject field;
    AnyObject() { std::memset(static_cast<void*>(this), 0, sizeof *this); }
};

TEST(ObjectKinds, EveryKindButTheLineTakesItsMarginsOutsideTheRectangle) {
    const int16_t rectangle[4] = {1000, 2000, 3000, 2600};
    const int16_t given[4] = {10, 20, 30, 40};
    for (int kind = kObjectTextFrame; kind <= kObjectFormField3; ++kind) {
        SCOPED_TRACE(kind);
        AnyObject any;
        DocObject* object = &any.frame;
        InitObjectGeometry(kind, object, rectangle, 3, 0, given);
        EXPECT_EQ(object->kind, kind);
        EXPECT_EQ(object->flags, kWrapAround);
        EXPECT_EQ(object->page, 3);
        const int16_t* margins = ObjectMargins(object);
        if (kind == kObjectLine) {
            EXPECT_EQ(margins, nullptr);
            EXPECT_EQ(std::vector<int32_t>({object->x, object->y, object->width, object->height}),
                      std::vector<int32_t>({1000, 2000, 2000, 600}));
            continue;
        }
        ASSERT_NE(margins, nullptr);
        EXPECT_EQ(std::vector<int16_t>(margins, margins + 4), std::vector<int16_t>(given, given + 4));
        EXPECT_EQ(std::vector<int32_t>({object->x, object->y, object->width, object->height}),
                  std::vector<int32_t>({990, 1980, 2040, 660}));
    }
    // Without margins given, all four are the default.
    AnyObject any;
    InitObjectGeometry(kObjectPicture, &any.picture, rectangle, 0, 120, nullptr);
    EXPECT_EQ(std::vector<int16_t>(any.picture.insets, any.picture.insets + 4), std::vector<int16_t>(4, 120));
    EXPECT_EQ(any.picture.width, 2240);
}

TEST(ObjectKinds, ALineKeepsANormalisedBoxAndRunsAsDrawn) {
    struct Case {
        int16_t width;
        int32_t dragged[4];
        uint32_t flags;
        int32_t box[4];
        int32_t points[4];  // as LineObjectEndpoints gives them back
    };
    const Case cases[] = {
        {30, {1000, 1000, 3000, 2000}, 0, {985, 985, 2030, 1030}, {1000, 1000, 3000, 2000}},
        // From bottom right to top left: both directions are kept.
        {30, {3000, 2000, 1000, 1000}, kLineMirrored | kLineFlipped, {985, 985, 2030, 1030}, {3000, 2000, 1000, 1000}},
        {30, {3000, 1000, 1000, 2000}, kLineMirrored, {985, 985, 2030, 1030}, {3000, 1000, 1000, 2000}},
        {30, {1000, 2000, 3000, 1000}, kLineFlipped, {985, 985, 2030, 1030}, {1000, 2000, 3000, 1000}},
        // An odd width: the points still come back as dragged, so that a line
        // resized again and again does not creep.
        {3, {100, 100, 200, 100}, 0, {99, 99, 103, 3}, {100, 100, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dragged[0] * 10 + c.width);
        LineObject line{};
        line.flags = kLineMirrored | 0x0002;
        line.lineWidth = c.width;
        NormaliseLineObject(&line, c.dragged);
        EXPECT_EQ(line.flags, c.flags | 0x0002) << "the other flags stay";
        EXPECT_EQ(std::vector<int32_t>({line.x, line.y, line.width, line.height}),
                  std::vector<int32_t>(c.box, c.box + 4));
        int32_t points[4];
        LineObjectEndpoints(&line, points);
        EXPECT_EQ(std::vector<int32_t>(points, points + 4), std::vector<int32_t>(c.points, c.points + 4));
    }
}

}  // namespace
