/*
 * Creates views and links each one into the list of all views and, when it has a document, into
 * that document's own list, newest first in both. ViewListHead and PendingCursorScroll return
 * references, so callers change the shared state directly.
 */
#include "document/model/document_view.h"
#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"

namespace {

DocumentView* viewListHead;
uint8_t pendingCursorScroll;

}  // namespace

DocumentView*& ViewListHead() { return viewListHead; }
uint8_t& PendingCursorScroll() { return pendingCursorScroll; }

DocumentView* CreateView(HWND window, Document* document) {
    auto* view = static_cast<DocumentView*>(MemAlloc(sizeof(DocumentView)));
    if (!view) return nullptr;
    view->window = window;
    view->noWindow = window ? 0 : 1;
    view->document = document;
    view->zoom = kZoomActualSize;
    view->textTool = 1;
    view->cursor.spare = view->anchor.spare = kNoKeptWindowY;
    // Attaching comes before the linking: on failure neither list holds the view yet, so freeing
    // it leaves no dangling pointer in them.
    if (document && document->mainFlow && !AttachViewToFlow(document->mainFlow, view)) {
        MemFree(view);
        return nullptr;
    }
    view->nextView = ViewListHead();
    ViewListHead() = view;
    if (document) {
        view->nextOfDocument = document->firstView;
        document->firstView = view;
    }
    return view;
}

bool IsTextTool(const DocumentView* view) { return view->tool >= kFirstTextTool && view->tool <= kLastTextTool; }

bool IsLinkTool(int32_t tool) { return tool == kToolLinkFrames || tool == kToolLinkTarget; }

bool IsObjectSelectingTool(int32_t tool) { return tool == kToolObjects || IsLinkTool(tool); }

void GetOrderedCellBlock(const DocumentView* view, int32_t rows[2], int32_t columns[2]) {
    rows[0] = view->cellRow;
    rows[1] = view->cellEndRow;
    columns[0] = view->cellColumn;
    columns[1] = view->cellEndColumn;
    // Only the copies are ordered: a block with cellRow 5 and cellEndRow 2 gives rows 2 and 5,
    // while the view keeps its direction.
    OrderPair(&rows[0], &rows[1]);
    OrderPair(&columns[0], &columns[1]);
}
