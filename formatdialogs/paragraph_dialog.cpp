// Interim service: of the paragraph dialogs only the tabs dialog runs, until the format dialogs are built.
#include "formatdialogs/paragraph_dialog.h"

#include "base/memory/allocator.h"
#include "document/formats/tab_stops.h"
#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "formatdialogs/paragraph_dialog_state.h"
#include "formatdialogs/tabs_dialog.h"
#include "layout/formatter/layout_records.h"
#include "views/document_view.h"

namespace {

// The tab stops of the selection in the tabs dialog; 1 when they changed.
int RunTabsKind(HWND owner, Document* document, DocumentView* view, ParagraphDialogState* details) {
    const TabStopSet* set = details->tabSet;
    const int16_t index = details->formatCopy.tabSet;
    if (!set && index >= 0 && index < document->tabSets.count) set = &document->tabSets.records[index];
    // Positions are measured from the text's left edge and reach to its right edge.
    int32_t right = 0, left = 0;
    const TextFlow* flow = view ? view->currentFlow : nullptr;
    const int page = view ? view->cursor.pageRecord : -1;
    if (flow && flow->pageRecords && page >= 0 && page < flow->pageCount) {
        left = flow->pageRecords[page].rect[0];
        right = flow->pageRecords[page].rect[2];
    }
    auto** clearList = reinterpret_cast<int32_t**>(&details->tabsExtra);
    const int32_t* clearBefore = *clearList;
    TabStopSet* edited = RunTabsDialog(owner, view, set, clearList, right, left);
    if (!edited) return 0;
    // Cancel, or OK on what was there, changes nothing.
    if (*clearList == clearBefore && set && TabSetsEqual(edited, set)) {
        MemFree(edited);
        return 0;
    }
    MemFree(details->tabSet);
    details->tabSet = edited;
    return 1;
}

}  // namespace

int RunParagraphDialog(HWND owner, Document* document, DocumentView* view, ParaFormat*, int kind,
                       ParagraphDialogState* details) {
    if (kind != kParagraphDialogTabs || !document || !details) return 0;
    details->kind = kind;
    return RunTabsKind(owner, document, view, details);
}

int ParagraphDialogShown(int kind) { return kind == kParagraphDialogTabs; }
