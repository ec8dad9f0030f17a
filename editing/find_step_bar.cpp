/*
 * Runs a small modal bar that repeats a find or replace while the dialog that owns the search
 * pages waits out of view. The bar does no searching itself: its buttons call the page it was
 * opened from, and it stays up as long as that page reports another hit. How it ends is kept in
 * returnFlag, from which the runner decides whether the waiting dialog comes back or is ended.
 */
#include "editing/find_step_bar.h"

#include "editing/find_dialog.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "shell/shell.h"
#include "wince/api/user.h"

namespace {

constexpr int kNextButton = 10;
constexpr int kReplaceButton = 11;
constexpr int kBackButton = 12;
constexpr int kCloseButton = 13;
constexpr uint32_t kClicked = 2;
constexpr int kBarNotMade = 2;

}  // namespace

// The flag starts at 1, so a bar that ends without one of its handlers setting it still brings the
// dialog back.
FindStepDialog::FindStepDialog(int fromFind, FindPage* find, ReplacePage* replace)
    : templateId(fromFind ? kDialogFindStepBar : kDialogReplaceStepBar),
      fromFindPage(fromFind),
      findPage(find),
      replacePage(replace),
      returnFlag(1) {}

FindStepDialog::~FindStepDialog() = default;

ControlProxy* FindStepDialog::GetProxyMap(int32_t* selector) {
    // Proxies and ids pair up by index, and the count passed below must match both arrays.
    ControlProxy* const proxies[] = {&nextButton};
    static const int32_t ids[] = {kNextButton};
    return AnswerProxySelector(this, selector, proxies, ids, 1);
}

int FindStepDialog::Create() { return InitFromResource(TheAppRecord()->instance, templateId, 0); }

// The bar sits centred on the bottom edge of the main frame.
LRESULT FindStepDialog::OnFieldsWritten() {
    RECT bar = {};
    GetWindowRect(window, &bar);
    const int width = bar.right - bar.left, height = bar.bottom - bar.top;
    // For example, a bar 200 wide on a 240 wide screen gets x = 20.
    const int x = (SystemMetric(SM_CXSCREEN) - width) / 2;
    const int y = SystemMetric(SM_CYSCREEN) - height - ScreenHeightOutsideFrame();
    MoveWindow(window, x, y, width, height, TRUE);
    SetWindowLongW(window, GWL_EXSTYLE, GetWindowLongW(window, GWL_EXSTYLE) & ~WS_EX_CAPTIONOKBTN);
    nextButton.Focus();
    return 0;
}

// A hit keeps the bar open for the next step; a miss closes it and returns to the dialog. The page
// matching fromFindPage must not be null.
void FindStepDialog::OnFindNext() {
    const int found = fromFindPage ? findPage->Find() : replacePage->Find();
    if (found) return;
    returnFlag = 1;
    CloseWithOk();
}

void FindStepDialog::OnReplace() {
    // Without a replace page the click does nothing.
    if (!replacePage || replacePage->Replace()) return;
    returnFlag = 1;
    CloseWithOk();
}

void FindStepDialog::OnBackToDialog() {
    returnFlag = 1;
    CloseWithOk();
}

void FindStepDialog::OnClose() {
    returnFlag = 0;
    CloseWithOk();
}

const MessageMap* FindStepDialog::GetMessageMap() {
    static const MessageMapEntry entries[] = {
        MapEntry<7>(kFieldsWritten, 0, 0, 0, &FindStepDialog::OnFieldsWritten),
        MapEntry<1>(WM_COMMAND, kNextButton, kNextButton, kClicked, &FindStepDialog::OnFindNext),
        MapEntry<1>(WM_COMMAND, kReplaceButton, kReplaceButton, kClicked, &FindStepDialog::OnReplace),
        MapEntry<1>(WM_COMMAND, kBackButton, kBackButton, kClicked, &FindStepDialog::OnBackToDialog),
        MapEntry<1>(WM_COMMAND, kCloseButton, kCloseButton, kClicked, &FindStepDialog::OnClose),
        MapEnd(),
    };
    static const MessageMap map = {RootMessageMap(), entries};
    return &map;
}

int RunFindStepDialog(HWND dialog, HWND owner, int fromFindPage, FindPage* findPage, ReplacePage* replacePage) {
    RECT kept = {};
    // The rectangle must be read before the move, as it is the only record of where to put the
    // dialog back.
    GetWindowRect(dialog, &kept);
    // Out of sight below the screen while the bar runs.
    MoveWindow(dialog, kept.left, SystemMetric(SM_CYSCREEN), kept.right - kept.left, kept.bottom - kept.top, TRUE);
    FindStepDialog bar(fromFindPage, findPage, replacePage);
    int result = kBarNotMade;
    if (CreateWithOwner(&bar, owner)) {
        bar.DoModal();
        bar.End();
        result = bar.returnFlag;
    }
    // Both 1 and kBarNotMade restore the dialog, so a failed bar never leaves it stranded off
    // screen.
    if (result)
        MoveWindow(dialog, kept.left, kept.top, kept.right - kept.left, kept.bottom - kept.top, TRUE);
    else
        EndFieldDialog(dialog, 0);
    return result;
}
