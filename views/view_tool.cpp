// Interim service: selecting a view's mouse tool, until the document views' tools are built.
#include "views/view_tool.h"

#include "views/document_view.h"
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
}
