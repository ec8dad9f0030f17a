// Tests that run dialogs of the class library from the fixture resource file
// tests/dialogs/sheet_fixture.rc (English or German), with a script that acts
// inside the dialog's modal loop.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/resources/resource_file.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_record.h"
#include "layout/painter/display_options.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "tests/support/dialog_host.h"
#include "tests/support/file_images.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

// Numbers of the fixture's resources.
constexpr uint32_t kGeneralPage = 900, kLayoutPage = 901, kNamePage = 902;
constexpr uint32_t kWizardFrame = 950, kWizardStart = 951, kWizardPaper = 952, kWizardDone = 953;
constexpr uint32_t kPlainDialog = 970;
constexpr uint32_t kSettingsCaption = 960, kResetText = 961, kNewDocumentCaption = 962;

inline std::string FixtureFolder() { return std::string(QWK_PROGRAM_DIR) + "/../test-data"; }

// A static inside an inline function gives all files that include this header the same single
// slot. During fills it and ScriptWindowProc empties it.
inline std::function<void()>& PendingScript() {
    static std::function<void()> script;
    return script;
}

constexpr UINT kRunScript = WM_USER + 91;

inline LRESULT CALLBACK ScriptWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kRunScript) return DefWindowProcW(window, message, wParam, lParam);
    // The script is moved out and the slot cleared before it runs, so a running script can store
    // another one without destroying itself. A message that finds the slot empty does nothing.
    std::function<void()> script = std::move(PendingScript());
    PendingScript() = nullptr;
    if (script) script();
    return 0;
}

// Keeps two windows for each test: a frame that the program takes for its own, and a hidden one
// that receives the script message.
class SheetFixture : public ::testing::Test {
protected:
    void OpenFixture(int german) {
        // Flushed before the file is opened, so that nothing cached from a previously opened file,
        // such as the other language, is used.
        FlushResourceCaches();
        ASSERT_EQ(OpenResourceFile(DeviceFolderName(FixtureFolder()).c_str(), "sheet_fixture", german ? 0 : 2, "335",
                                   kTextVersion),
                  1);
    }
    // The fixture's file; tests of the program's own pages open the program's.
    virtual void OpenResources() { OpenFixture(0); }
    void SetUp() override {
        PrepareDialogTests();
        OpenResources();
        frame_ = CreateAppWindow("TestControlParent", "", WS_POPUP, 0, 0, 1, 480, nullptr, nullptr, nullptr, nullptr);
        TheProgramFacts()->frameWindow = frame_;
        // A window class stays registered for the whole process, while SetUp runs for each test.
        // After a failure the flag stays false and the next test tries again.
        static bool registered = false;
        if (!registered) {
            WNDCLASSW script = {};
            script.lpfnWndProc = ScriptWindowProc;
            script.lpszClassName = u"TestScript";
            registered = RegisterClassW(&script) != 0;
        }
        script_ = CreateWindowExW(0, u"TestScript", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        DestroyWindow(script_);
        // The global is cleared before the window goes, so that the program facts never hold the
        // handle of a destroyed window.
        TheProgramFacts()->frameWindow = nullptr;
        if (frame_) DestroyWindow(frame_);
        PumpProgramLoop();
        FlushResourceCaches();
    }
    // Runs the script once the dialog that starts next is up.
    void During(std::function<void()> script) {
        // There is one slot, so a second call before the first script has run replaces it.
        PendingScript() = std::move(script);
        // Posted, not sent: the message waits in the queue until a loop fetches it, which is the
        // loop of the dialog started next. During therefore has to come before DoModal.
        PostMessageW(script_, kRunScript, 0, 0);
    }
    static DialogRecord* RecordOf(HWND dialog) {
        return reinterpret_cast<DialogRecord*>(GetWindowLongW(dialog, kDialogRecordLong));
    }
    static std::string ItemText(HWND dialog, int id) {
        char text[128] = "";
        SendItemMessage(dialog, id, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return text;
    }
    // Pumps after the key, so its effect can be checked on the next line.
    static void Press(BYTE key, UINT modifiers = 0) {
        QwkTestKey(key, modifiers);
        PumpProgramLoop();
    }

    HWND frame_ = nullptr;
    HWND script_ = nullptr;
};
