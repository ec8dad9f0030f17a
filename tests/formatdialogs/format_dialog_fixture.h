// The set-up of the format dialogs' tests: the program's resources, a
// settings folder and registry of the test's own, centimetres with the
// decimal comma, and a main frame for the dialogs to belong to.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/numbers/regional_settings.h"
#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/settings/registry_profile.h"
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

// Each test has its own program folder (settings) and registry.
class FormatDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareDialogTests();
        FlushResourceCaches();
        ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 2, "335", kTextVersion), 1);
        std::strcpy(TheProgramFolders()->programFolder, (DeviceFolderName(folder_.path()) + "\\").c_str());
        std::strcpy(TheProgramFolders()->settingsFolder, (DeviceFolderName(folder_.path()) + "\\").c_str());
        SetProfileFileNames();
        QwkSetRegistryFile(folder_.host("registry.reg").c_str());
        saved_ = *TheRegionalSettings();
        TheRegionalSettings()->decimalSeparator[0] = ',';
        TheRegionalSettings()->measureUnit = kMeasureUnitCentimetre;
        frame_ = CreateAppWindow("TestControlParent", "", WS_POPUP, 0, 0, 1, 480, nullptr, nullptr, nullptr, nullptr);
        TheProgramFacts()->frameWindow = frame_;
    }
    void TearDown() override {
        TheProgramFacts()->frameWindow = nullptr;
        if (frame_) DestroyWindow(frame_);
        PumpProgramLoop();
        QwkSetRegistryFile(nullptr);
        *TheRegionalSettings() = saved_;
        FlushResourceCaches();
    }

    // Leaves the position and comes back, which selects its whole text.
    static void Reenter() {
        QwkTestKey(VK_TAB, 0);
        QwkTestKey(VK_TAB, QWK_MOD_SHIFT);
    }
    static void Text(const char* text) {
        std::u16string wide(text, text + std::strlen(text));
        QwkTestText(reinterpret_cast<LPCWSTR>(wide.c_str()));
    }

    HostFolder folder_;
    HWND frame_ = nullptr;
    RegionalSettings saved_ = {};
};
