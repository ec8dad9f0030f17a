// Shell tests run with the settings store and the registry in a fresh
// folder, which is also the program folder, and the English resource file.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/system/program_folders.h"
#include "resources/resource_ids.h"
#include "shell/app_record.h"
#include "tests/support/file_images.h"
#include "tests/support/host_folder.h"
#include "wince/api/registry.h"

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FlushResourceCaches();
        ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 2, "335", kTextVersion), 1);
        ASSERT_EQ(CreateAppRecords(nullptr, nullptr, nullptr, nullptr), 1);
        std::strcpy(TheProgramFolders()->programFolder, DeviceFolderName(folder_.path()).c_str());
        std::strcpy(TheProgramFolders()->settingsFolder, DeviceFolderName(folder_.path()).c_str());
        SetProfileFileNames();
        QwkSetRegistryFile(folder_.host("registry.reg").c_str());
    }
    void TearDown() override {
        QwkSetRegistryFile(nullptr);
        FlushResourceCaches();
        CreateAppRecords(nullptr, nullptr, nullptr, nullptr);
    }
    HostFolder folder_;
};
