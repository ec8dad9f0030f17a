/*
 * Checks which texts count as web or mail links, what the browser start refuses, how a mail link
 * is encoded, and how companion programs are found and given their arguments. Link and argument
 * tests look at return values and built texts. The program tests put open commands into the
 * registry with RegisterOpenCommand, and failures to start are read from the record of the last
 * message box.
 */
#include "shell/launching.h"

#include <string>
#include <vector>

#include "base/settings/registry_profile.h"
#include "base/system/program_folders.h"
#include "dialogs/message_boxes.h"
#include "platform/windows/display_facts.h"
#include "tests/shell/shell_fixture.h"

namespace {

using Launching = ShellFixture;

// Registers the open command of a class, as an installed program does.
void RegisterOpenCommand(const char16_t* keyPath, const std::u16string& command) {
    HKEY key;
    // A failing ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, keyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // REG_SZ data is measured in bytes and includes the closing null: 10 characters make 22 bytes.
    const auto bytes = static_cast<DWORD>((command.size() + 1) * sizeof(char16_t));
    ASSERT_EQ(RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()), bytes),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(Launching, OnlyWebAndMailSchemesCountAsLinks) {
    const struct {
        const char* text;
        int web;
        int mail;
    } cases[] = {
        {"http://example.org", 1, 0},
        {"HTTPS://EXAMPLE.ORG/a b", 1, 0},
        {"http://", 0, 0},
        {"ftp://host/file", 0, 0},
        {"file:///etc/passwd", 0, 0},
        {"mailto:anna@example.org", 0, 1},
        {"MAILTO:", 0, 0},
        {"", 0, 0},
        {nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsWebLink(c.text), c.web) << (c.text ? c.text : "NULL");
        EXPECT_EQ(IsMailLink(c.text), c.mail) << (c.text ? c.text : "NULL");
    }
}

TEST_F(Launching, TheBrowserIsNeverStartedOnLocalFilesOrOtherSchemes) {
    std::string folder = TheProgramFolders()->programFolder;
    // Pages and scripts inside the program's own folder are refused too, as is a text that a
    // browser could read as a command-line option.
    for (const std::string& target : std::vector<std::string>{
             std::string("file:///bin/sh"), std::string("\\tmp\\evil.desktop"), std::string("javascript:alert(1)"),
             folder + "sub\\INDEX.HTM", folder + "run.sh", std::string("--help")}) {
        EXPECT_EQ(OpenInBrowser(target.c_str()), 0) << target;
    }
    EXPECT_EQ(OpenInBrowser(nullptr), 0);
    EXPECT_EQ(SendMailTo("http://example.org"), 0);
}

TEST_F(Launching, MailLinksArePercentEncodedIntoOneArgument) {
    char out[64];
    // Only spaces, quotes and angle brackets are replaced here; the characters that structure the
    // link, such as ? and &, stay.
    ASSERT_EQ(PercentEncodeLink("mailto:a b@x.org?subject=\"Hi\" & <you>", out, sizeof(out)), 1);
    EXPECT_STREQ(out, "mailto:a%20b@x.org?subject=%22Hi%22%20&%20%3Cyou%3E");
    char small[8];
    // The encoded form, mailto:%20x, needs 11 characters and a null. It does not fit into 8, and
    // the call reports 0.
    EXPECT_EQ(PercentEncodeLink("mailto: x", small, sizeof(small)), 0);
}

TEST_F(Launching, TheCompanionGetsItsSwitchesAsSeparateArguments) {
    TheDisplayFacts()->displayFlags = 16;
    TheAppRecord()->databaseSwitch = 0;
    const char* argv[kMaxCompanionArguments];
    char number[16];
    int count = BuildCompanionArguments(42, "\\data\\my \"clients\".dbf", 1, 1, argv, number, sizeof(number));
    // Copied into strings before the second build writes into the same argv and number buffers.
    std::vector<std::string> got(argv, argv + count);
    std::string base = std::string(TheProgramFolders()->settingsFolder) + "KDV";
    EXPECT_EQ(got, (std::vector<std::string>{"42", "\\data\\my \"clients\".dbf", "/W", "/D1", "/T0", "/U", base}));
    // With flags, switch and both numbers changed, /W, /T0, /U and the path after it drop out,
    // while /D remains as /D0.
    TheDisplayFacts()->displayFlags = 1;
    TheAppRecord()->databaseSwitch = 1;
    count = BuildCompanionArguments(0, "x.dbf", 0, 0, argv, number, sizeof(number));
    got.assign(argv, argv + count);
    EXPECT_EQ(got, (std::vector<std::string>{"0", "x.dbf", "/D0"}));
}

TEST_F(Launching, AClassProgramIsTheOpenCommandUpToItsExtension) {
    // The null value clears the command, so the first query finds no program.
    RegProfileSet("RZX\\shell\\open\\command", nullptr, nullptr);
    char out[261];
    EXPECT_EQ(GetClassProgram("RZX", out, sizeof(out)), 0);
    EXPECT_STREQ(out, "");
    RegisterOpenCommand(u"RZX\\shell\\open\\command", u"\"\\Program Files\\Db\\db.exe\" /open \"%1\"");
    EXPECT_EQ(GetClassProgram("RZX", out, sizeof(out)), 1);
    // The cut falls after the quote that closes the path, so the blank in the folder name survives
    // and the arguments go.
    EXPECT_STREQ(out, "\"\\Program Files\\Db\\db.exe\"");
}

TEST_F(Launching, ACompanionThatCannotBeStartedIsNamedInAMessage) {
    RegisterOpenCommand(u"JFX\\shell\\open\\command", u"\"\\Program Files\\Calc\\calc.exe\" \"%1\"");
    // The count runs on across tests, so only the difference is compared.
    const int boxes = LastMessageBox()->count;
    // The result is 1 although nothing was started; the failure shows in the message.
    EXPECT_EQ(StartSpreadsheetProduct(), 1);
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
    EXPECT_STREQ(LastMessageBox()->text, "The program \\Program Files\\Calc\\calc.exe cannot be started.");
    // Removed again so that later tests do not find this program.
    RegProfileSet("JFX\\shell\\open\\command", nullptr, nullptr);
}

}  // namespace
