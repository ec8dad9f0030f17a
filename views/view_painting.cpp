// Interim service: the caret rectangle and the page at a window y, until the document views are built.
#include "views/view_painting.h"

#include <algorithm>
#include <cstdlib>

#include "base/numbers/muldiv.h"
#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "layout/formatter/layout_records.h"
#include "layout/painter/paint_resources.h"
#include "layout/painter/view_painter.h"
#include "platform/drawing/drawing_context.h"
#include "views/document_view.h"
#include "views/view_context.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {
// Applied after the transformation, so the zoom does not widen the caret.
constexpr int32_t kCaretWidth = 2;
}  // namespace

int GetCaretRect(DocumentView* view, RECT* out) {
    const CursorState& cursor = view->cursor;
    TextFlow* flow = view->currentFlow;
    // State 2 is what ComputeCursorCoordinates sets; the page index must also lie within the flow.
    if (!view->context || !flow || cursor.state != 2 || cursor.pageRecord < 0 || cursor.pageRecord >= flow->pageCount)
        return 0;
    // The transform has to be in place before TransformPoints maps the line's top and bottom
    // through the same context.
    if (!SetFrameTransform(flow, view, cursor.pageRecord, view->context)) return 0;
    POINT corners[2] = {{cursor.x, cursor.lineTop}, {cursor.x, cursor.lineTop + cursor.lineHeight}};
    TransformPoints(view->context, corners, 2);
    const int32_t height = std::abs(corners[1].y - corners[0].y);
    if (height == 0) return 0;
    *out = RECT{corners[0].x, std::min(corners[0].y, corners[1].y), kCaretWidth, height};
    return 1;
}

// The division is unsigned, so the sign is taken off and put back: y = -48 at zoom 1200 and 96
// pixels per inch gives -600.
int PageAtWindowY(DocumentView* view, int32_t y) {
    const Document* document = view->document;
    const int32_t scaled = (y < 0 ? -1 : 1) * static_cast<int32_t>(MulDivRoundUnsigned(
                                                  static_cast<uint32_t>(std::abs(y)), static_cast<uint32_t>(view->zoom),
                                                  static_cast<uint32_t>(TheScreenMetrics.pixelsPerInchY)));
    const int32_t at = scaled + view->scrollY;
    int page = 0;
    for (int i = 0; document->pages && i < document->mainFlow->pageCount; ++i) {
        // The last match wins. With a gap of 120, a page whose top is 13620 counts from 13380 on;
        // above the first page, or without pages, the answer stays 0.
        if (document->pages[i].pageTop - 2 * document->pageGap <= at) page = i;
    }
    return page;
}
