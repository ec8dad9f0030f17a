/*
 * Checks how topic numbers are mapped to shared help topics, how the current topic and the context
 * topic are kept, and which page the help window opens for them. The mapping tests call the
 * functions directly. The Help fixture fills in the program path and puts a bare window into the
 * program facts as frame, since the remaining tests need both. Both topics outlive a call, so the
 * tests set the topic they need before reading it or opening a page.
 */
#include "platform/windows/help.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/system/program_folders.h"
#include "platform/windows/help_viewer.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/dialog_host.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

TEST(HelpTopics, NumbersMapOntoTheirSharedTopics) {
    // Neighbouring numbers mark the edges of the mapped ranges: 1029 goes to 5601 but 1030 stays,
    // and 5504 stays but 5505 becomes 100. An unmapped number such as 4711 comes back unchanged,
    // while 0 and -1 fall back to 1.
    const struct {
        int32_t number;
        int32_t topic;
    } cases[] = {{1245, 1240}, {6450, 5601}, {0, 1},       {-1, 1},      {4711, 4711}, {1029, 5601},
                 {1030, 1030}, {5504, 5504}, {5505, 100},  {6035, 6616}, {6036, 6258}, {100, 1},
                 {5811, 5805}, {5814, 5814}, {1233, 1230}, {16006, 1}};
    for (const auto& c : cases) EXPECT_EQ(MapHelpTopic(c.number), c.topic) << c.number;
    // A topic of 100 passed through the map again becomes topic 1.
    EXPECT_EQ(MapHelpTopic(MapHelpTopic(5500)), 1);
}

TEST(HelpTopics, SettingATopicReturnsThePreviousOneForTheCallerToRestore) {
    SetHelpTopic(4711);
    // The number is mapped before it is stored, so 1245 is handed back later as 1240.
    EXPECT_EQ(SetHelpTopic(1245), 4711);
    EXPECT_EQ(GetHelpTopic(), 1240);
    EXPECT_EQ(SetHelpTopic(4711), 1240);
    SetContextHelpTopic(3051);
    EXPECT_EQ(SetContextHelpTopic(1020), 3051);
    EXPECT_EQ(GetContextHelpTopic(), 5601);
}

// The help window needs no controls or dialogs: a plain window stands in for the main frame.
class Help : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        std::strcpy(TheProgramFolders()->programPath, folder_.text("qwk32").c_str());
        // Static, because every test gets a new fixture object while the window class stays
        // registered for the process.
        static bool registered = false;
        if (!registered) {
            WindowClassRecord r = {0, DefWindowProcW, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "HelpFrame"};
            registered = RegisterAppWindowClass(&r) != 0;
        }
        frame_ = CreateAppWindow("HelpFrame", "", WS_POPUP, 0, 0, 1, 480, nullptr, nullptr, nullptr, nullptr);
        TheProgramFacts()->frameWindow = frame_;
    }
    void TearDown() override {
        // The help window goes first, and the shared frame handle is cleared before its window is
        // destroyed.
        if (HelpViewerWindow()) DestroyWindow(HelpViewerWindow());
        TheProgramFacts()->frameWindow = nullptr;
        DestroyWindow(frame_);
        PumpProgramLoop();
        ShellFixture::TearDown();
    }
    static std::string WindowText(HWND window) {
        char text[300] = "";
        GetWindowTextNarrow(window, text, sizeof text);
        return text;
    }
    HWND frame_ = nullptr;
};

TEST_F(Help, TheHelpFileLiesInTheProgramFolderAndALongPathLeavesItAsItWas) {
    InitHelpFile(TheProgramFolders()->programPath);
    EXPECT_EQ(std::string(HelpFilePath()), folder_.text("QWK.hlp"));
    EXPECT_EQ(GetHelpTopic(), 1);
    // With the file name exchanged the path would have 1 + 270 + 8 = 279 characters.
    SetHelpFilePath(("\\" + std::string(270, 'x') + "\\qwk32").c_str(), "QWK.hlp");
    EXPECT_EQ(std::string(HelpFilePath()), folder_.text("QWK.hlp"));
}

TEST_F(Help, CommandsOpenTheHelpWindowAtTheirPage) {
    // Outside 100-105 nothing is shown.
    EXPECT_EQ(ShowHelp(frame_, 106), 6);
    EXPECT_EQ(HelpViewerWindow(), nullptr);
    const struct {
        int32_t topic;
        int command;
        uint32_t page;
    } cases[] = {
        {5601, kHelpCurrentTopic, kTextHelpKeysAndMenus},
        {6216, kHelpCurrentTopic, kTextHelpContents},  // a topic of the second help file
        {5601, kHelpContents, kTextHelpContents},
        {5601, kHelpSearch, kTextHelpContents},
    };
    // The test leaves the window open between cases, so later calls must turn it to another page.
    // The last two keep topic 5601 and still expect the contents, so there the command outweighs
    // the topic.
    for (const auto& c : cases) {
        SetHelpTopic(c.topic);
        EXPECT_EQ(ShowHelp(frame_, c.command), 0);
        ASSERT_NE(HelpViewerWindow(), nullptr);
        EXPECT_EQ(HelpViewerPage(), c.page) << c.topic << " " << c.command;
        EXPECT_EQ(WindowText(HelpViewerWindow()), "Quillwerk Help");
    }
    // The context topic goes with command 100; Esc closes the window.
    SetContextHelpTopic(1020);
    ShowHelp(frame_, kHelpContextTopic);
    EXPECT_EQ(HelpViewerPage(), kTextHelpKeysAndMenus);
    PumpProgramLoop();
    // The key is handled while the loop is pumped, so the check has to follow the second pump.
    QwkTestKey(VK_ESCAPE, 0);
    PumpProgramLoop();
    EXPECT_EQ(HelpViewerWindow(), nullptr);
}

}  // namespace
