/*
 * Runs a small modal bar in place of the find and replace dialog. RunFindStepDialog pushes that
 * dialog below the screen, shows the bar, and acts on its returnFlag once it ends: the dialog
 * moves back or is ended. The bar does no searching itself; its buttons call the FindStepTarget
 * passed in, and a step that reports 0 ends the bar.
 */
#include "views/find/find_step_bar.h"

#include "controls/core/control_messages.h"
#include "dialogs/dialogs.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int kNextButton = 10;
constexpr int kReplaceButton = 11;
constexpr int kBackButton = 12;
constexpr int kCloseButton = 13;
// Nonzero like the show-again answer, so a bar that could not be made still brings the dialog
// back.
constexpr int kBarNotMade = 2;

}  // namespace

class FindStepDialog : public DialogObject {
public:
    FindStepDialog(int fromFind, FindStepTarget* t)
        : templateId(fromFind ? kDialogFindStepBar : kDialogReplaceStepBar),
          fromFindPage(fromFind),
          target(t),
          returnFlag(1) {}
    ~FindStepDialog() override;
    const MessageMap* GetMessageMap() override;
    ControlProxy* GetProxyMap(int32_t* selector) override;
    int Create() override;

    LRESULT OnFieldsWritten();
    void OnFindNext();
    void OnReplace();
    void OnBackToDialog();
    void OnClose();

    PlainProxy nextButton;
    int32_t templateId;
    int32_t fromFindPage;
    FindStepTarget* target;
    // Starts at 1 and is cleared only in OnClose, so a bar ended in another way brings the dialog
    // back.
    int32_t returnFlag;  // 1 show the dialog again, 0 close it
};

FindStepDialog::~FindStepDialog() = default;

ControlProxy* FindStepDialog::GetProxyMap(int32_t* selector) {
    // The two arrays run in parallel and the last argument is their length, so another proxy needs
    // an entry in both and a higher count.
    ControlProxy* const proxies[] = {&nextButton};
    static const int32_t ids[] = {kNextButton};
    return AnswerProxySelector(this, selector, proxies, ids, 1);
}

int FindStepDialog::Create() { return InitFromResource(TheProgramFacts()->instance, templateId, 0); }

// The bar sits centred on the bottom edge of the main frame.
LRESULT FindStepDialog::OnFieldsWritten() {
    RECT bar = {};
    GetWindowRect(window, &bar);
    const int width = bar.right - bar.left, height = bar.bottom - bar.top;
    // On a screen 640 wide a bar of 400 starts at (640 - 400) / 2 = 120.
    const int x = (SystemMetric(SM_CXSCREEN) - width) / 2;
    const int y = SystemMetric(SM_CYSCREEN) - height - ScreenHeightOutsideFrame();
    MoveWindow(window, x, y, width, height, TRUE);
    SetWindowLongW(window, GWL_EXSTYLE, GetWindowLongW(window, GWL_EXSTYLE) & ~WS_EX_CAPTIONOKBTN);
    nextButton.Focus();
    return 0;
}

void FindStepDialog::OnFindNext() {
    if (target->StepFind()) return;
    returnFlag = 1;
    CloseWithOk();
}

void FindStepDialog::OnReplace() {
    // On the bar opened from the Find page the first test returns before StepReplace is reached,
    // so the button does nothing there.
    if (fromFindPage || target->StepReplace()) return;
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
        MapEntry<1>(WM_COMMAND, kNextButton, kNextButton, kNotifyClicked, &FindStepDialog::OnFindNext),
        MapEntry<1>(WM_COMMAND, kReplaceButton, kReplaceButton, kNotifyClicked, &FindStepDialog::OnReplace),
        MapEntry<1>(WM_COMMAND, kBackButton, kBackButton, kNotifyClicked, &FindStepDialog::OnBackToDialog),
        MapEntry<1>(WM_COMMAND, kCloseButton, kCloseButton, kNotifyClicked, &FindStepDialog::OnClose),
        MapEnd(),
    };
    static const MessageMap map = {RootMessageMap(), entries};
    return &map;
}

int RunFindStepDialog(HWND dialog, HWND owner, int fromFindPage, FindStepTarget* target) {
    RECT kept = {};
    GetWindowRect(dialog, &kept);
    // Out of sight below the screen while the bar runs.
    MoveWindow(dialog, kept.left, SystemMetric(SM_CYSCREEN), kept.right - kept.left, kept.bottom - kept.top, TRUE);
    FindStepDialog bar(fromFindPage, target);
    int result = kBarNotMade;
    if (CreateWithOwner(&bar, owner)) {
        bar.DoModal();
        bar.End();
        result = bar.returnFlag;
    }
    // Both 1 and 2 restore the saved rectangle; 0 ends the dialog while it is still off screen, so
    // it does not flash up again.
    if (result)
        MoveWindow(dialog, kept.left, kept.top, kept.right - kept.left, kept.bottom - kept.top, TRUE);
    else
        EndFieldDialog(dialog, 0);
    return result;
}
