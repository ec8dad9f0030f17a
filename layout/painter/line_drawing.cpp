// Interim service: a formatted row is shown by the view's next paint, until the painter is built.
// formatted.
#include "layout/painter/line_drawing.h"

#include "views/views.h"
#include "wince/api/user.h"

void DrawTextLine(TextFlow*, DocumentView* view, const TextPosition*) {
    if (view && view->window) InvalidateRect(view->window, nullptr, FALSE);
}
