/*
 * Marks a changed picture as stale and works out its origin and unturned extent from the box, the
 * insets and the rotation. UpdatePictureRotation does both, so the box and insets must already
 * have their new values when it is called.
 */
#include "objects/layout/picture_rotation.h"

#include "document/model/paragraph.h"
#include "pictures/pictures.h"
#include "platform/drawing/drawing_context.h"

void SetPictureLayoutStale(PictureObject* picture) {
    picture->listPosition |= kObjectChangedMark;
    if ((picture->flags & kObjectInline) && picture->anchorParagraph)
        picture->anchorParagraph->flags |= kChangeMarksText;
}

void FitPictureRotation(PictureObject* picture) {
    if (picture->rotation % kQuarterTurn != 0) return;
    const int turns = picture->rotation / kQuarterTurn;
    const auto w = static_cast<int16_t>(picture->width - picture->insets[0] - picture->insets[2]);
    const auto h = static_cast<int16_t>(picture->height - picture->insets[1] - picture->insets[3]);
    switch (turns) {
        case 0:
            break;
        case 1:
            picture->origin[0] = w;
            break;
        case 2:
            picture->origin[0] = w;
            picture->origin[1] = h;
            break;
        case 3:
            picture->origin[1] = h;
            break;
        default:
            return;
    }
    // One or three turns swap the sides. An inner size of 300 by 200 turned once gives extent 200
    // by 300 and origin[0] 300; turned twice, the extent stays 300 by 200 and the origin is 300,
    // 200.
    const bool across = turns % 2 == 1;
    picture->extent[0] = across ? h : w;
    picture->extent[1] = across ? w : h;
}

void UpdatePictureRotation(Document*, PictureObject* picture) {
    SetPictureLayoutStale(picture);
    FitPictureRotation(picture);
}
