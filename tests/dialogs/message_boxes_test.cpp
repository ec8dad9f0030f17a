#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "base/resources/resource_file.h"
#include "dialogs/message_boxes.h"
#include "resources/resource_ids.h"
#include "tests/support/file_images.h"
#include "tests/support/host_folder.h"
#include "wince/api/testing.h"

namespace {

std::string Narrow(const WCHAR* text) {
    std::string out;
    for (const WCHAR* p = text; *p; ++p) out += static_cast<char>(*p);
    return out;
}

std::string LastText() {
    WCHAR buffer[512];
    QwkTestLastMessageBoxText(buffer, 512);
    return Narrow(buffer);
}

std::string LastCaption() {
    WCHAR buffer[128];
    QwkTestLastMessageBoxCaption(buffer, 128);
    return Narrow(buffer);
}

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        FlushResourceCaches();
        ASSERT_EQ(OpenResourceFile(folder_.c_str(), "qwk32", 2, "335", kTextVersion), 1);
    }
    void TearDown() override { FlushResourceCaches(); }

    const std::string folder_ = DeviceFolderName(QWK_PROGRAM_DIR);
};

TEST_F(MessageBoxTest, ErrorBoxShowsTheResourceTextUnderTheErrorCaption) {
    const int before = QwkTestMessageBoxCount();
    ShowErrorBox(nullptr, kTextNotEnoughMemory);
    EXPECT_EQ(QwkTestMessageBoxCount(), before + 1);
    EXPECT_EQ(LastText(), "There is not enough memory to complete this operation.");
    EXPECT_EQ(LastCaption(), "Error");
}

TEST_F(MessageBoxTest, FormattedBoxFillsInItsArguments) {
    ShowFormattedMessageBox(nullptr, kTextCannotStartProgram, kTextProgramName, 0x30, "\\Windows\\calc.exe");
    EXPECT_EQ(LastText(), "The program \\Windows\\calc.exe cannot be started.");
    EXPECT_EQ(LastCaption(), "Quillwerk");
}

TEST_F(MessageBoxTest, FailedReopenKeepsAWorkingVariantAndSaysSo) {
    HostFolder other;
    // Only the German file is there: the English one cannot be reopened.
    std::ifstream in(std::string(QWK_PROGRAM_DIR) + "/qwk32.dwr", std::ios::binary);
    other.write("qwk32.dwr", std::string(std::istreambuf_iterator<char>(in), {}));
    SetResourceLanguageVariant(0);
    FlushResourceCaches();
    const int before = QwkTestMessageBoxCount();
    EXPECT_EQ(ReopenResourceFile(DeviceFolderName(other.path()).c_str(), "qwk32", 2, "335", kTextVersion), 0);
    EXPECT_EQ(QwkTestMessageBoxCount(), before + 1);
    EXPECT_EQ(ResourceLanguageVariant(), 0);
    EXPECT_EQ(LastCaption(), "Fehler");  // the message comes from the variant that did open
    EXPECT_EQ(ReopenResourceFile(DeviceFolderName(other.path()).c_str(), "qwk32", 0, "335", kTextVersion), 1);
    EXPECT_EQ(QwkTestMessageBoxCount(), before + 1);
}

}  // namespace
