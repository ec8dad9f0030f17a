/*
 * Fits a path to a width by borrowing the window's drawing context, passing FitPathToWidthBy a
 * callback that measures text there, and putting the previous font back before the context is
 * closed.
 */
#include "platform/drawing/fit_path.h"

#include "base/files/path_display.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/text_output.h"

namespace {

// The context arrives as the callback's untyped argument; the height is discarded.
int32_t WidthInContext(void* context, const char* text, int length) {
    int32_t width = 0, height = 0;
    MeasureText(static_cast<DrawingContext*>(context), text, length, &width, &height);
    return width;
}

}  // namespace

int32_t FitPathToWidth(HWND window, FontRecord* font, char* path, int32_t width, int dropStandardFolder) {
    if (!path) return 0;
    DrawingContext* context = BeginDrawing(window);
    if (!context) return 0;
    FontRecord* previous = SetCurrentFont(context, font);
    int32_t result = FitPathToWidthBy(path, width, dropStandardFolder, WidthInContext, context);
    if (previous) SetCurrentFont(context, previous);
    EndDrawing(window, context);
    return result;
}
