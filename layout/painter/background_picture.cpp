#include "layout/painter/background_picture.h"

#include "base/text/strings.h"
#include "document/formats/palette.h"
#include "pictures/pictures.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/shapes.h"

namespace {
constexpr uint16_t kBackgroundPictureFlags = 0x428;
}  // namespace

void FillWithBackgroundPicture(DrawingContext* context, const RECT* rect, const char* pictureFile, BrushRecord* brush) {
    if (!pictureFile || !pictureFile[0]) {
        FillRectangleWith(context, rect, brush);
        return;
    }
    if (StrLen(pictureFile) >= kPicturePathSize) return;
    PictureRef picture = {};
    StrCopy(picture.path, pictureFile);
    // Unavailable until it is read; kept as drawn (no reduction, cut to its pixels).
    picture.flags = kBackgroundPictureFlags;
    picture.colours[0] = static_cast<int32_t>(GetPaletteColor(nullptr, 0));
    picture.colours[1] = static_cast<int32_t>(GetPaletteColor(nullptr, 7));
    // A picture that cannot be read leaves the background as it is.
    if (LoadPictureData(nullptr, &picture) != 0) return;
    picture.flags &= ~kPictureUnavailable;
    DrawPicture(context, &picture, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
}
