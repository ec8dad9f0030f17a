// Document frames in a test main frame: the classes, the layout device and a
// scratch folder for the files the documents are opened from and saved to.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/memory/allocator.h"
#include "base/settings/profile_store.h"
#include "base/system/program_folders.h"
#include "base/text/strings.h"
#include "dialogs/dialog_items.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/view_list.h"
#include "layout/formatter/layout_device.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "tests/support/dialog_host.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"
#include "views/window/document_frame.h"
#include "views/window/view_context.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

class DocumentFrames : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The classes are registered once for the whole binary.
        static bool registered = false;
        if (registered) return;
        registered = true;
        OpenProgramResources();
        ReserveEmergencyMemory(0);
        QwkTestUseManualClock(TRUE);
        WindowClassRecord r = {0, DefWindowProcW, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "DocsMainFrame"};
        RegisterAppWindowClass(&r);
        ASSERT_EQ(RegisterDocumentWindowClasses(), 1);
    }

    void SetUp() override {
        PrepareDialogTests();
        DiscardQueuedInput();
        main = CreateAppWindow("DocsMainFrame", "", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                               GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, nullptr, nullptr);
        TheProgramFacts()->frameWindow = main;
        ASSERT_EQ(InitScreenMetrics(), 1);
        if (!LayoutDevice()) SetCurrentPrinter(nullptr);
    }

    void TearDown() override {
        CloseAll();
        TheProgramFacts()->frameWindow = nullptr;
        DestroyWindow(main);
    }

    // Destroys every document frame (their views and documents go with them).
    static void CloseAll() {
        while (ViewListHead() != nullptr && ViewListHead()->window != nullptr) {
            DestroyWindow(GetParent(ViewListHead()->window));
        }
    }

    // The files the views show, newest first ("" for an untitled document).
    static std::vector<std::string> Shown() {
        std::vector<std::string> names;
        for (DocumentView* view = ViewListHead(); view != nullptr; view = view->nextView) {
            const std::string source = view->document->fileSettings.sourcePath;
            const size_t slash = source.rfind('\\');
            names.push_back(view->document->path[0] == 0 ? "" : source.substr(slash + 1));
        }
        return names;
    }

    static DocumentView* ViewOfFrame(HWND frame) {
        return ViewOfWindow(reinterpret_cast<HWND>(GetWindowLongPtrW(frame, kFrameViewWindow)));
    }

    // The settings file in the test's folder, for tests that store settings.
    void UseSettingsIn(const HostFolder& settings) {
        ProgramFolders* folders = TheProgramFolders();
        savedSettingsFolder = folders->settingsFolder;
        StrCopy(folders->settingsFolder, (settings.text() + "\\").c_str());
        SetProfileFileNames();
    }
    void RestoreSettings() {
        if (savedSettingsFolder.empty()) return;
        StrCopy(TheProgramFolders()->settingsFolder, savedSettingsFolder.c_str());
        SetProfileFileNames();
    }

    HWND main = nullptr;
    HostFolder folder;
    std::string savedSettingsFolder;
};

// The text of a dialog's item.
inline std::string ItemText(HWND dialog, int id) {
    char text[300] = "";
    SendItemMessage(dialog, id, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}
