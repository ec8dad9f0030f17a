// Interim service: selecting a view's mouse tool, until the document views' tools are built.
#include "views/view_tool.h"

#include "views/document_view.h"
#include "views/horizontal_ruler.h"
#include "views/ruler_drag.h"
#include "views/vertical_ruler.h"
#include "wince/api/user.h"

namespace {
constexpr int kFirstTextTool = 1;
constexpr int kLastTextTool = 5;
}  // namespace

void SetViewTool(DocumentView* view, int tool, int capture) {
    view->previousTool = static_cast<int8_t>(view->tool);
    view->tool = tool;
    view->textTool = tool >= kFirstTextTool && tool <= kLastTextTool ? 1 : 0;
    if (capture && view->window) SetCapture(view->window);
    ResetRulerDrag();
    // Object tools turn the rulers into plain scales that guides are dragged from.
    SetRulerProperty(view->rulerWindow, kRulerObjectMode, view->textTool ? 0 : 1, 0);
    SetVerticalRulerProperty(view->verticalRulerWindow, kRulerObjectMode, view->textTool ? 0 : 1, 0);
}
