/*
 * Registers the document file types in a desktop data folder redirected into the fixture's host
 * folder, and checks when the files are written. The platform code in the global program facts
 * decides whether anything is registered: 7 does, 1 does not.
 */
#include "shell/file_types.h"

#include <filesystem>

#include "platform/windows/program_facts.h"
#include "tests/shell/shell_fixture.h"
#include "wince/api/desktop.h"

namespace {

class FileTypes : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        QwkSetDesktopDataFolder(folder_.host("data").c_str());
    }
    void TearDown() override {
        // The redirection is program-wide and is taken back before the base fixture is torn down.
        QwkSetDesktopDataFolder(nullptr);
        ShellFixture::TearDown();
    }
};

TEST_F(FileTypes, ARegistrationIsWrittenOnceAndAgainOnlyWhenForced) {
    TheProgramFacts()->platformCode = 7;
    const std::string entry = "data/applications/quillwerk.document.desktop";
    ASSERT_EQ(RegisterFileTypes("", "qwk32", 0), 1);
    ASSERT_TRUE(std::filesystem::exists(folder_.host(entry)));
    EXPECT_NE(folder_.read("data/mime/packages/quillwerk.document.xml").find("*.qwv"), std::string::npos);
    // A current registration is left alone; a changed one is written again.
    folder_.write(entry, folder_.read(entry));
    // An unchanged write time shows that the second call did not rewrite the file, which comparing
    // contents could not tell.
    auto written = std::filesystem::last_write_time(folder_.host(entry));
    EXPECT_EQ(RegisterFileTypes("", "qwk32", 0), 1);
    EXPECT_EQ(std::filesystem::last_write_time(folder_.host(entry)), written);
    folder_.write(entry, "[Desktop Entry]\nExec=/old/place/qwk32 %f\n");
    EXPECT_EQ(RegisterFileTypes("", "qwk32", 0), 1);
    EXPECT_NE(folder_.read(entry).find("%f"), std::string::npos);
    EXPECT_EQ(folder_.read(entry).find("/old/place"), std::string::npos);
}

TEST_F(FileTypes, OtherDeviceKindsRegisterNothingAndAFailedWriteIsReported) {
    TheProgramFacts()->platformCode = 1;
    // Forced, so the missing folder is due to the platform code; registering nothing still counts
    // as success.
    EXPECT_EQ(RegisterFileTypes("", "qwk32", 1), 1);
    EXPECT_FALSE(std::filesystem::exists(folder_.host("data")));
    TheProgramFacts()->platformCode = 7;
    // A plain file named data blocks the creation of the folder.
    folder_.write("data", "a file where the folder should be");
    EXPECT_EQ(RegisterFileTypes("", "qwk32", 1), 0);
}

}  // namespace
