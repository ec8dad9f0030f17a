#include "tests/support/dialog_shots.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

constexpr UINT kLookMessage = WM_USER + 78;

struct PendingLook {
    std::function<void(HWND)> check;
    bool pressEscape;
    int retries;
};
PendingLook* pending = nullptr;

bool IsDialogWindow(HWND window) {
    WCHAR name[16] = {};
    if (window == nullptr) return false;
    GetClassNameW(window, name, 16);
    return std::u16string(reinterpret_cast<const char16_t*>(name)) == u"VLDIALOG";
}

LRESULT CALLBACK LookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kLookMessage || pending == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    // The dialog in front: the active window when it is a dialog, else the first dialog window.
    HWND dialog = GetActiveWindow();
    // A dialog with an owner is no top-level window: the one with the focus.
    if (!IsDialogWindow(dialog)) {
        dialog = nullptr;
        for (HWND w = GetFocus(); w != nullptr && dialog == nullptr; w = GetParent(w))
            if (IsDialogWindow(w)) dialog = w;
    }
    if (dialog == nullptr) dialog = FindWindowW(u"VLDIALOG", nullptr);
    // A loop inside the dialog's making may take the message early: look again later.
    if ((dialog == nullptr || !IsWindowVisible(dialog)) && pending->retries-- > 0) {
        PostMessageW(window, kLookMessage, 0, 0);
        return 0;
    }
    UpdateWindow(dialog);
    pending->check(dialog);
    if (pending->pressEscape) QwkTestKey(VK_ESCAPE, 0);
    return 0;
}

}  // namespace

void WhileDialogShows(const std::function<void(HWND)>& check, const std::function<void()>& run, bool pressEscape) {
    static bool registered = false;
    if (!registered) {
        WNDCLASSW look = {};
        look.lpfnWndProc = LookProc;
        look.lpszClassName = u"TestDialogLook";
        registered = RegisterClassW(&look) != 0;
    }
    HWND window = CreateWindowExW(0, u"TestDialogLook", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    PendingLook look = {check, pressEscape, 100};
    // A check may itself look at a dialog it opens: the outer look comes back after.
    PendingLook* outer = pending;
    pending = &look;
    PostMessageW(window, kLookMessage, 0, 0);
    run();
    pending = outer;
    DestroyWindow(window);
}

void DiscardQueuedInput() {
    const UINT ranges[][2] = {{WM_KEYFIRST, WM_KEYLAST}, {WM_MOUSEFIRST, WM_MOUSELAST}};
    MSG msg;
    for (const auto& range : ranges) {
        while (PeekMessageW(&msg, nullptr, range[0], range[1], PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));  // not ours to take
                return;
            }
        }
    }
}

void SaveScreenShot(const std::string& name) {
    const char* output = std::getenv("QWK_TEST_OUTPUT");
    if (output == nullptr) return;
    std::filesystem::create_directories(output);
    QwkTestSaveScreen((std::string(output) + "/" + name + ".png").c_str());
}

std::string ScreenShotPath(const std::string& name) {
    const char* output = std::getenv("QWK_TEST_OUTPUT");
    const std::string folder = output ? output : testing::TempDir();
    std::filesystem::create_directories(folder);
    return folder + "/" + name + ".png";
}

std::string SaveScreenToCompare(const std::string& name) {
    const std::string path = ScreenShotPath(name);
    QwkTestSaveScreen(path.c_str());
    return path;
}
