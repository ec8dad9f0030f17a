/*
 * Fills a dialog's background with the look's picture or a plain brush, and sets the tiling phase
 * first so that the picture continues from one window into another. The origin is shared by all
 * calls: a window without style bit 0x2 stores it, and a window with the bit reads what was stored
 * last.
 */
#include "controls/drawing/control_drawing.h"

#include "controls/core/control_look.h"
#include "layout/painter/background_picture.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/display_kind.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {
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
        // With the origin at (103, 125), a window at (110, 140) starts 7 pixels across and 15 down
        // in the picture.
        SetBitmapTilePhase(outer.left - pictureOrigin.x, outer.top - pictureOrigin.y);
    }
    int brush = (DisplayStyle() & kDisplayAllButClassic) ? kBrushOwnFace : kBrushWindowBackground;
    FillWithBackgroundPicture(context, rect, TheControlLook()->dialogPicture, CachedBrush(brush));
}
