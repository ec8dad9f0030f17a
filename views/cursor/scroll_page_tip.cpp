/*
 * Shows the page under a dragged scroll thumb in the command bar's tooltip window, sizing it on
 * the first call and then replacing its text, with tipShown, shared by all views, telling the two
 * apart until the tip is hidden.
 */
#include "views/cursor/scroll_page_tip.h"

#include "commandbars/commandbars.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "views/commands/command_table.h"
#include "views/cursor/cursor_state.h"
#include "views/window/status_fields.h"
#include "wince/api/user.h"

namespace {

constexpr uint32_t kTipSize = 41;  // 40 characters

bool tipShown = false;

// A number as wide as the page count's, so that the tip keeps its size during the drag.
int SampleNumber(int pageCount) {
    if (pageCount <= 9) return 0;
    // With 42 pages the sample is 90, so both numbers are measured at two digits.
    if (pageCount <= 99) return 90;
    if (pageCount <= 999) return 900;
    return 1000;
}

}  // namespace

void ShowScrollPageTip(DocumentView* view, int32_t y) {
    HWND tip = TheCommandBarRecord()->tooltipWindow;
    if (!tip || !view->window || IsViewHosted(view)) return;
    const int pageCount = view->document->mainFlow->pageCount;
    char text[kTipSize];
    if (!tipShown) {
        const int sample = SampleNumber(pageCount);
        FormatStatus(text, sizeof text, kTextStatusPage, sample, sample, 2);
        ShowToolTipText(view->window, text);
        tipShown = true;
    }
    // Page indexes count from 0, the shown number from 1.
    FormatStatus(text, sizeof text, kTextStatusPage, PageAtDocumentY(view->document, y) + 1, pageCount, 2);
    SetWindowTextNarrow(tip, text);
    InvalidateRect(tip, nullptr, TRUE);
    UpdateWindow(tip);
}

void HideScrollPageTip() {
    // Makes the call harmless without a drag; ScrollVertically calls it for each final thumb
    // position.
    if (!tipShown) return;
    tipShown = false;
    if (HWND tip = TheCommandBarRecord()->tooltipWindow) ShowWindow(tip, SW_HIDE);
}

bool ScrollPageTipShown() { return tipShown; }
