// Interim service: filling an area with a picture, until the control toolkit's background painter is built.
#include "controls/drawing/picture_fill.h"

#include "base/text/strings.h"
#include "pictures/pictures.h"
#include "platform/drawing/shapes.h"

void FillWithPicture(DrawingContext* context, const RECT* rect, const char* path, BrushRecord* brush) {
    if (!path || !path[0]) {
        FillRectangleWith(context, rect, brush);
        return;
    }
    PictureRef picture = {};
    StrCopyN(picture.path, path, sizeof picture.path - 1);
    DrawPicture(context, &picture, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
}
