#include "controls/drawing/control_drawing.h"

#include "base/text/strings.h"
#include "document/formats/palette.h"
#include "pictures/pictures.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/display_kind.h"
#include "platform/windows/window_utils.h"
#include "shell/app_record.h"
#include "wince/api/user.h"

namespace {
constexpr uint16_t kBackgroundPictureFlags = 0x428;
// Where the background picture starts on the screen, so that it runs on
// across the windows of one dialog.
POINT pictureOrigin;
}  // namespace

void PaintDialogBackground(DrawingContext* context, const RECT* rect) {
    HWND window = GetContextWindow(context);
    RECT outer = {};
    WindowRectangle(window, &outer);
    auto style = static_cast<uint32_t>(GetWindowLongW(window, GWL_STYLE));
    if (!(style & 0x2)) {
        pictureOrigin.x = outer.left + SystemMetric(SM_CXDLGFRAME) + 1;
        pictureOrigin.y = outer.top + SystemMetric(SM_CYDLGFRAME) + SystemMetric(SM_CYCAPTION);
        SetBitmapTilePhase(0, 0);
    } else {
        SetBitmapTilePhase(outer.left - pictureOrigin.x, outer.top - pictureOrigin.y);
    }
    int brush = (DisplayStyle() & kDisplayAllButClassic) ? kBrushOwnFace : kBrushWindowBackground;
    FillWithBackgroundPicture(context, rect, TheAppRecord()->dialogPicture, CachedBrush(brush));
}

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
