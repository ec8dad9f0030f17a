// A picture turned by quarter turns: the corner it turns about and its size
// before the turn follow the object's inner size.
#include <gtest/gtest.h>

#include "document/model/paragraph.h"
#include "objects/layout/picture_rotation.h"
#include "pictures/picture_ref.h"

namespace {

struct Turn {
    uint16_t rotation;
    int16_t origin[2];
    int16_t extent[2];
};

TEST(PictureRotation, OffsetsAndUnturnedSizeFollowTheQuarterTurns) {
    // Inner size 1000 x 400 (object 1100 x 460 less insets 40 + 60 and 20 + 40);
    // offsets start at (7, 9) so that those a turn leaves alone show.
    const Turn turns[] = {
        {0, {7, 9}, {1000, 400}},       {9000, {1000, 9}, {400, 1000}}, {18000, {1000, 400}, {1000, 400}},
        {27000, {7, 400}, {400, 1000}}, {4500, {7, 9}, {55, 66}},       {36000, {7, 9}, {55, 66}},
    };
    for (const Turn& t : turns) {
        PictureObject picture{};
        picture.width = 1100;
        picture.height = 460;
        picture.insets[0] = 40;
        picture.insets[2] = 60;
        picture.insets[1] = 20;
        picture.insets[3] = 40;
        picture.origin[0] = 7;
        picture.origin[1] = 9;
        picture.extent[0] = 55;
        picture.extent[1] = 66;
        picture.rotation = t.rotation;
        UpdatePictureRotation(nullptr, &picture);
        EXPECT_EQ(picture.origin[0], t.origin[0]) << t.rotation;
        EXPECT_EQ(picture.origin[1], t.origin[1]) << t.rotation;
        EXPECT_EQ(picture.extent[0], t.extent[0]) << t.rotation;
        EXPECT_EQ(picture.extent[1], t.extent[1]) << t.rotation;
        EXPECT_TRUE(picture.listPosition & kObjectChangedMark) << t.rotation;
    }
}

TEST(PictureRotation, AnInlinePictureMarksItsParagraphForLayout) {
    Paragraph anchor{};
    PictureObject picture{};
    picture.anchorParagraph = &anchor;
    UpdatePictureRotation(nullptr, &picture);
    EXPECT_EQ(anchor.flags, 0) << "a picture on a page leaves the paragraph alone";
    picture.flags |= kObjectInline;
    UpdatePictureRotation(nullptr, &picture);
    EXPECT_EQ(anchor.flags & kChangeMarksText, kChangeMarksText);
}

}  // namespace
