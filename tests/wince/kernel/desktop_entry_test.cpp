/*
 * Checks that registering document types writes a desktop entry and a MIME package, and that the
 * query recognises only a matching registration. The fixture sends both files to a temporary
 * folder, which the tests read back as text. Refused input and failed writes must give FALSE.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/support/host_folder.h"
#include "wince/api/desktop.h"
#include "wince/api/error.h"
#include "wince/kernel/device_path.h"

namespace {

class DesktopEntry : public ::testing::Test {
protected:
    void SetUp() override { QwkSetDesktopDataFolder(folder_.path().c_str()); }
    // Runs before folder_ is destroyed, so the setting does not outlive the folder.
    void TearDown() override { QwkSetDesktopDataFolder(nullptr); }
    HostFolder folder_;
};

const LPCWSTR kExtensions[] = {u"qwd", u"QWV"};

TEST_F(DesktopEntry, TheEntryStartsTheProgramWithTheFileAsOneArgument) {
    EXPECT_FALSE(QwkDocumentTypesRegistered(u"Quillwerk.Document", u"Quillwerk document", kExtensions, 2));
    ASSERT_TRUE(QwkRegisterDocumentTypes(u"Quillwerk.Document", u"Quillwerk \"document\"\\", kExtensions, 2));
    std::string desktop = folder_.read("applications/quillwerk.document.desktop");
    std::string program = wince::ProgramHostPath();
    // The leading newline ties the match to the start of a line. The quotes keep a program path
    // with spaces together as one word.
    EXPECT_NE(desktop.find("\nExec=\"" + program + "\" %f\n"), std::string::npos) << desktop;
    // The desktop entry doubles the backslash and leaves quotes alone; the XML below does the
    // reverse.
    EXPECT_NE(desktop.find("\nName=Quillwerk \"document\"\\\\\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nMimeType=application/x-quillwerk.document;\n"), std::string::npos);
    std::string mime = folder_.read("mime/packages/quillwerk.document.xml");
    EXPECT_NE(mime.find("<comment>Quillwerk &quot;document&quot;\\</comment>"), std::string::npos) << mime;
    EXPECT_NE(mime.find("<glob pattern=\"*.qwd\"/>"), std::string::npos);
    EXPECT_NE(mime.find("<glob pattern=\"*.qwv\"/>"), std::string::npos);
    EXPECT_TRUE(QwkDocumentTypesRegistered(u"Quillwerk.Document", u"Quillwerk \"document\"\\", kExtensions, 2));
    EXPECT_FALSE(QwkDocumentTypesRegistered(u"Quillwerk.Document", u"Another description", kExtensions, 2));
}

TEST_F(DesktopEntry, NamesAndExtensionsThatCouldBreakTheFilesAreRefused) {
    // A line break here would start a second Exec line in the entry.
    const LPCWSTR badExtension[] = {u"qwd\nExec=sh"};
    const LPCWSTR dotted[] = {u"../x"};
    EXPECT_FALSE(QwkRegisterDocumentTypes(u"Quillwerk.Document", u"x", badExtension, 1));
    EXPECT_FALSE(QwkRegisterDocumentTypes(u"Quillwerk.Document", u"x", dotted, 1));
    EXPECT_FALSE(QwkRegisterDocumentTypes(u"../evil", u"x", kExtensions, 2));
    EXPECT_FALSE(QwkRegisterDocumentTypes(u"Quillwerk", u"two\nlines", kExtensions, 2));
    EXPECT_FALSE(QwkRegisterDocumentTypes(u"Quillwerk", u"x", kExtensions, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // The arguments are checked before anything is created, so not even the folder exists.
    EXPECT_FALSE(std::filesystem::exists(folder_.host("applications")));
}

TEST_F(DesktopEntry, AFolderThatCannotBeWrittenGivesFailure) {
    folder_.write("applications", "a file where the folder should be");
    EXPECT_FALSE(QwkRegisterDocumentTypes(u"Quillwerk.Document", u"Quillwerk document", kExtensions, 2));
    EXPECT_FALSE(QwkDocumentTypesRegistered(u"Quillwerk.Document", u"Quillwerk document", kExtensions, 2));
}

}  // namespace
