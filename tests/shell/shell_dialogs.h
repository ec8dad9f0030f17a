// Shell dialog tests: the program's resource file, a fresh program folder
// (settings) and registry, a stand-in main frame, and input queued before a
// modal dialog runs, as a person would give it.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/system/program_folders.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "tests/support/dialog_host.h"
#include "tests/support/file_images.h"
#include "tests/support/host_folder.h"
#include "wince/api/registry.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

// Base for the dialog tests. A derived fixture calls SetUp before its own steps and TearDown after
// them, because the opened texts, the settings folder and the registry file have to outlast
// whatever the dialogs still use.
class ShellDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareDialogTests();
        FlushResourceCaches();
        ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 2, "335", kTextVersion), 1);
        std::strcpy(TheProgramFolders()->programFolder, DeviceFolderName(folder_.path()).c_str());
        std::strcpy(TheProgramFolders()->settingsFolder, DeviceFolderName(folder_.path()).c_str());
        std::strcpy(TheProgramFolders()->programPath, folder_.text("qwk32").c_str());
        SetProfileFileNames();
        QwkSetRegistryFile(folder_.host("registry.reg").c_str());
        // A window class named TestControlParent must be registered by now. The frame lacks
        // WS_VISIBLE, so it does not appear in screen shots.
        frame_ = CreateAppWindow("TestControlParent", "", WS_POPUP, 0, 0, 1, 480, nullptr, nullptr, nullptr, nullptr);
        TheProgramFacts()->frameWindow = frame_;
    }
    void TearDown() override {
        // Cleared before the window goes, so that code run by its destruction does not find a
        // dying frame.
        TheProgramFacts()->frameWindow = nullptr;
        // Still null when the ASSERT in SetUp failed, since TearDown runs even then.
        if (frame_) DestroyWindow(frame_);
        PumpProgramLoop();
        QwkSetRegistryFile(nullptr);
        FlushResourceCaches();
    }
    static void Type(const std::string& text) {
        // Each char becomes one UTF-16 unit without decoding, so only ASCII text arrives as
        // written.
        std::u16string wide(text.begin(), text.end());
        QwkTestText(reinterpret_cast<LPCWSTR>(wide.c_str()));
    }
    static std::string WindowText(HWND window) {
        // Starts empty, so a failed read gives "" and longer captions are cut to fit.
        char text[300] = "";
        GetWindowTextNarrow(window, text, sizeof text);
        return text;
    }

    HostFolder folder_;
    HWND frame_ = nullptr;
};
