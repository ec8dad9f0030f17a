// Interim service: dialog base units from the dialog font, until the dialogs are built.
#include "dialogs/dialog_units.h"

#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "shell/app_record.h"

namespace {
// The units of the system font when no context can be had.
constexpr uint32_t kFallbackHorizontal = 6;
constexpr uint32_t kFallbackVertical = 13;
}  // namespace

uint32_t GetDialogUnitBase() {
    uint32_t horizontal = kFallbackHorizontal, vertical = kFallbackVertical;
    if (DrawingContext* context = BeginDrawing(nullptr)) {
        FontMetrics metrics = {};
        FontRecord* font = TheAppRecord()->dialogFont;
        if (GetFontMetrics(context, font ? font : context->currentFont, &metrics)) {
            if (metrics.averageWidth) horizontal = metrics.averageWidth;
            if (metrics.height) vertical = metrics.height;
        }
        EndDrawing(nullptr, context);
    }
    return horizontal | vertical << 16;
}
