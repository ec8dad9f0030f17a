/*
 * Lets a test act on a modal dialog although the call that opens it does not return until the
 * dialog ends. A message posted to a hidden helper window beforehand is dispatched by the dialog's
 * own loop, and its handler calls the test's function.
 */
#include "tests/support/dialog_host.h"

#include "dialogs/dialog_running.h"
#include "dialogs/dialog_units.h"
#include "dialogs/dialog_window.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/message_loop_flags.h"
#include "tests/support/control_host.h"
#include "wince/api/user.h"

std::vector<ReceivedCommand>& ReceivedCommands() {
    static std::vector<ReceivedCommand> commands;
    return commands;
}

void PrepareDialogTests() {
    static bool registered = false;
    PrepareControlTests(1);
    if (!registered) registered = RegisterDialogClass(nullptr) != 0;
    ReceivedCommands().clear();
}

void PumpProgramLoop() {
    // The guard stops after 10000 messages, so messages that keep causing new ones cannot hang a
    // test.
    for (int guard = 0; guard < 10000 && IsMessageWaiting(); guard++) {
        TheMessageLoopFlags()->waitAllowed = 0;
        ProcessOneMessage(nullptr, nullptr);
    }
}

LRESULT RecordingDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return 1;
    if (message != WM_COMMAND) return 0;
    // The low word is the control id, the high word the notify code: 0x00020001 is id 1 with code
    // 2, which is recorded and ends the dialog with 1.
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == 2) ReceivedCommands().push_back({id, code});
    if ((id == 1 || id == 2) && code == 2) EndModalDialog(window, id);
    return 0;
}

namespace {

constexpr UINT kInsideDialog = WM_USER + 79;
const std::function<void(HWND)>* pendingInside = nullptr;

LRESULT CALLBACK InsideDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kInsideDialog) return DefWindowProcW(window, message, wParam, lParam);
    HWND dialog = GetActiveWindow();
    UpdateWindow(dialog);
    if (pendingInside) (*pendingInside)(dialog);
    return 0;
}

}  // namespace

void WhileDialogRuns(const std::function<void(HWND dialog)>& inside, const std::function<void()>& run) {
    static bool registered = false;
    if (!registered) {
        WNDCLASSW helper = {};
        helper.lpfnWndProc = InsideDialogProc;
        helper.lpszClassName = u"TestInsideDialog";
        registered = RegisterClassW(&helper) != 0;
    }
    HWND window =
        CreateWindowExW(0, u"TestInsideDialog", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // Only the address is kept, which is enough because the function outlives run(). It is set
    // before the message is posted, and cleared afterwards so that a late message calls nothing.
    pendingInside = &inside;
    PostMessageW(window, kInsideDialog, 0, 0);
    run();
    pendingInside = nullptr;
    DestroyWindow(window);
}
