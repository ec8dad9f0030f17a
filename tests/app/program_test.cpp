#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "base/memory/allocator.h"
#include "docfile/document_save.h"
#include "docfile/password.h"
#include "tests/app/program_shots.h"
#include "tests/support/device/reference_image.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/layout_document.h"

namespace {

// The document's area of the screen: below the menu bar and the two strips,
// right of the side strip, above the status bar. The strips' buttons follow
// the command states, so whole screens differ even where the document does not.
constexpr RECT kDocumentArea{34, 78, 640, 457};
// Where the first start's dialogs show, title bar and all.
constexpr RECT kStartDialog{33, 128, 606, 354};
// The first line of the page's text, right of where the caret stands at its start.
constexpr RECT kFirstLine{60, 108, 400, 128};
constexpr RECT kSecondLine{60, 128, 400, 146};
// The title bar of the active window, and the highlighted item of a menu.
constexpr uint32_t kActiveCaption = 0x000080;

// Pixels of one colour in an area of a screenshot.
int PixelsOf(const ProgramRun& run, const std::string& shot, const RECT& area, uint32_t colour) {
    int count = 0;
    for (uint32_t c : Area(run, shot, area)) count += c == colour;
    return count;
}

// A window the program shows, cut from a screenshot, against its reference
// image (tests/data/screenshots): the rest of the screen names the run's folders.
void ShowsAsItsReference(const ProgramRun& run, const std::string& shot, const RECT& window, const std::string& name) {
    const std::string cut = ScreenShotPath(name);
    std::filesystem::copy_file(run.folder().host("work/" + shot), cut,
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(CropPng(cut, window), 1) << shot;
    EXPECT_EQ(CompareWithReference(cut, name, kFontTolerance), "");
}

// The private temporary folder of the user ($TMPDIR/quillwerk-<uid>) as the program's \Temp.
std::string PrivateTemp(const ProgramRun& run) {
    return run.folder().host("tmp/quillwerk-") + std::to_string(getuid());
}

std::vector<std::string> Copies(const ProgramRun& run) {
    std::vector<std::string> names;
    if (!std::filesystem::exists(PrivateTemp(run))) return names;
    for (const auto& entry : std::filesystem::directory_iterator(PrivateTemp(run))) {
        std::string name = entry.path().filename().string();
        if (name.rfind("QWK", 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Program, StartsWithAnUntitledDocumentTakesTypingAndEndsWhenClosed) {
    ProgramRun run;
    EXPECT_EQ(run.Run("idle\nshot empty.png\nquit\n"), 0);
    EXPECT_EQ(DarkPixels(run, "empty.png", kFirstLine), 0);
    // The settings file is made in the user's settings folder, private to the
    // user; the document types are registered.
    EXPECT_TRUE(std::filesystem::exists(run.folder().host("config/quillwerk/KDV.cfg")));
    std::string entry = run.folder().read("data/applications/quillwerk.document.desktop");
    EXPECT_NE(entry.find("Exec=\"" + run.program() + "\" %f"), std::string::npos) << entry;
    // Typed text shows in the document. Closing asks about the changes:
    // Cancel keeps the program running, No lets the changes go and ends it.
    EXPECT_EQ(run.Run("idle\ntext Hello world\nkey Enter\ntext Second line\nidle\nshot typed.png\n"
                      "quit\nkey Esc\nidle\nkill\n"),
              9);
    EXPECT_GT(DarkPixels(run, "typed.png", kFirstLine), 0);
    EXPECT_GT(DarkPixels(run, "typed.png", kSecondLine), 0);
    EXPECT_EQ(run.Run("idle\ntext Hello\nidle\nquit\nkey N\n"), 0);
}

TEST(Program, ShortcutKeysOfTheKeyboardMapRunTheirCommands) {
    ProgramRun run;
    // Ctrl+Z undoes the typing, Ctrl+Y brings it back and Ctrl+Z undoes it
    // again: the document looks as it did before the typing. The clock
    // stands still, so that the caret blinks alike in every picture.
    EXPECT_EQ(run.Run("clock manual\nidle\nshot empty.png\ntap 300 250\ntext Hello world\nidle\nshot typed.png\n"
                      "key Ctrl+Z\nidle\nshot undone.png\nkey Ctrl+Y\nidle\nshot redone.png\nkey Ctrl+Z\nidle\n"
                      "shot again.png\nkill\n"),
              9);
    const std::vector<uint32_t> empty = Area(run, "empty.png", kDocumentArea);
    const std::vector<uint32_t> typed = Area(run, "typed.png", kDocumentArea);
    EXPECT_TRUE(typed != empty);
    EXPECT_TRUE(Area(run, "undone.png", kDocumentArea) == empty);
    EXPECT_TRUE(Area(run, "redone.png", kDocumentArea) == typed);
    EXPECT_TRUE(Area(run, "again.png", kDocumentArea) == empty);
}

TEST(Program, MenusOfTheMenuBarShowTheCommandStates) {
    ProgramRun run;
    // Undo is grey in a new document and there once something was typed; the
    // other items follow what can be done.
    const RECT editMenu{28, 22, 185, 277};
    EXPECT_EQ(run.Run("clock manual\nidle\nkey Alt+E\nidle\nshot fresh.png\nkey Esc\nidle\ntext Hello\nidle\n"
                      "key Alt+E\nidle\nshot typed.png\nkey Esc\nidle\nkill\n"),
              9);
    ShowsAsItsReference(run, "fresh.png", editMenu, "program_edit_menu_new");
    ShowsAsItsReference(run, "typed.png", editMenu, "program_edit_menu_typed");
}

TEST(Program, AScriptThatBreaksOffEndsTheProgramWithAnError) {
    ProgramRun run;
    EXPECT_EQ(run.Run("idle\nfly away\n"), 2);
    EXPECT_EQ(run.Run("idle\n"), 2);
}

TEST(Program, ADocumentOfTheCommandLineOpensAndASecondStartHandsItsDocumentToTheFirst) {
    ProgramRun run;
    run.folder().write("work/letter.txt", "Dear reader,\r\nthis letter came by the command line.\r\n");
    run.folder().write("work/note.txt", "A note handed over by a second start.\r\n");
    // A text file opens as a changed document (it is not in the program's format): the
    // run ends by kill, as its close would wait for the save question.
    EXPECT_EQ(run.Run("idle\nshot letter.png\nkill\n", {"letter.txt"}), 9);
    EXPECT_EQ(run.Run("idle\nshot empty.png\nquit\n"), 0);
    EXPECT_GT(DarkPixels(run, "letter.png", kFirstLine), 0);
    EXPECT_EQ(DarkPixels(run, "empty.png", kFirstLine), 0);

    // The first copy says it waits for input (its window is there) by a screenshot.
    pid_t first = run.Start("first.txt", "idle\nshot ready.png\nwait 8000\nidle\nshot handed.png\nkill\n");
    ASSERT_GT(first, 0);
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(run.folder().host("work/ready.png")) && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid_t second = run.Start("second.txt", "shot second.png\nquit\n", {"note.txt"});
    EXPECT_EQ(ProgramRun::Wait(second), 0);
    // The second copy never waited for input (its script never played): it ended on handing over.
    EXPECT_FALSE(std::filesystem::exists(run.folder().host("work/second.png")));
    EXPECT_EQ(ProgramRun::Wait(first), 9);
    // The handed document shows above the first copy's empty one.
    EXPECT_GT(DarkPixels(run, "handed.png", kFirstLine), 0);
    EXPECT_EQ(DarkPixels(run, "empty.png", kFirstLine), 0);
}

TEST(Program, APrintHandedToARunningCopyEndsWithItsResultOnceThePdfIsWritten) {
    if (CommandOutput("command -v pdftotext").empty()) GTEST_SKIP() << "poppler-utils are not installed";
    ProgramRun run;
    run.folder().write("work/report.rtf", "{\\rtf1\\ansi Handed over to the running copy.\\par}");
    // The first copy's message about the missing file is answered once its wait is over.
    pid_t first = run.Start("first.txt", "idle\nshot ready.png\nwait 20000\nkey Enter\nidle\nkill\n");
    ASSERT_GT(first, 0);
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(run.folder().host("work/ready.png")) && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));

    EXPECT_EQ(ProgramRun::Wait(run.Start("printed.txt", "shot printed.png\nquit\n", {"/P", "report.rtf"})), 0);
    // Written when the caller ends, by the running copy: the caller never waited for input.
    EXPECT_NE(CommandOutput("pdftotext '" + run.folder().host("work/report.pdf") + "' -").find("Handed over"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(run.folder().host("work/printed.png")));

    // A file the running copy cannot print ends the caller with the failure.
    EXPECT_EQ(ProgramRun::Wait(run.Start("missing.txt", "quit\n", {"/P", "absent.rtf"})), 1);
    EXPECT_FALSE(std::filesystem::exists(run.folder().host("work/absent.pdf")));
    EXPECT_EQ(ProgramRun::Wait(first), 9);
}

TEST(Program, ChangesAreSavedAsACopyAfterTheIntervalAndOfferedAfterACrash) {
    ProgramRun run;
    std::string eightMinutes;
    for (int i = 0; i < 8; ++i) eightMinutes += "wait 60000\nidle\n";
    EXPECT_EQ(run.Run("clock manual\nidle\ntext Words worth keeping\nidle\n" + eightMinutes + "kill\n"), 9);
    ASSERT_EQ(Copies(run).size(), 1u) << "one copy";
    EXPECT_TRUE(std::filesystem::exists(run.folder().host("config/quillwerk/QWK32SAV.INI"))) << "the list";
    // The next start asks; Enter takes the copy, which opens as the untitled document it was.
    EXPECT_EQ(run.Run("idle\nkey Enter\nidle\nshot recovered.png\nkill\n"), 9);
    EXPECT_EQ(run.Run("idle\nshot empty.png\nkill\n"), 9);
    // Its text shows above the empty document the start made.
    EXPECT_GT(DarkPixels(run, "recovered.png", kFirstLine), 0);
    EXPECT_EQ(DarkPixels(run, "empty.png", kFirstLine), 0);
}

TEST(Program, ARecoveredCopyOfAProtectedDocumentAsksForItsPassword) {
    ProgramRun run;
    ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 2, "335", kTextVersion), 1);
    ReserveEmergencyMemory(0);
    {
        LayoutDocument protectedDocument;
        protectedDocument.Add("Words under a password");
        SetPasswordState(&protectedDocument.doc()->password, "secret", nullptr);
        ASSERT_EQ(SaveDocument(protectedDocument.doc(), run.folder().text("work/protected.qwd").c_str()), 1);
    }
    // Opened with its password and changed, it is saved as a copy after the interval.
    std::string eightMinutes;
    for (int i = 0; i < 8; ++i) eightMinutes += "wait 60000\nidle\n";
    EXPECT_EQ(
        run.Run("clock manual\nidle\ntext secret\nkey Enter\nidle\ntext More words\nidle\n" + eightMinutes + "kill\n",
                {"protected.qwd"}),
        9);
    // Yes to the copy: its password dialog takes Esc, and the program goes on.
    // The clock stands still, so that the caret in its field blinks alike in every run.
    EXPECT_EQ(run.Run("clock manual\nidle\nkey Enter\nidle\nshot password.png\nkey Esc\nidle\nkey Esc\nidle\nkill\n"),
              9);
    ShowsAsItsReference(run, "password.png", RECT{159, 165, 480, 315}, "program_password_dialog");
}

TEST(Program, TheFirstStartAsksForTheUsersDataOnceAndMakesTheSettingsFile) {
    ProgramRun run(StartKind::kFirstStart);
    // The tips first, then the private data, then the business data (which
    // starts with the names).
    EXPECT_EQ(run.Run("clock manual\nidle\nshot tips.png\nkey Enter\nidle\nshot private.png\ntext Meier\nkey Tab\ntext "
                      "Anna\nkey Enter\nidle\n"
                      "shot business.png\nkey Enter\nidle\nshot document.png\nquit\n"),
              0);
    const std::string settings = run.folder().read("config/quillwerk/KDV.cfg");
    // Made by the program, the settings are the user's alone.
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(run.folder().host("config/quillwerk/KDV.cfg")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(run.folder().host("config/quillwerk")).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(run.folder().host("program/KDV.cfg"))) << "the program folder is only read";
    EXPECT_NE(settings.find("Meier"), std::string::npos);
    EXPECT_NE(settings.find("Anna"), std::string::npos);
    // Each dialog shows over the page, and goes once answered.
    ShowsAsItsReference(run, "tips.png", kStartDialog, "program_first_tip");
    ShowsAsItsReference(run, "private.png", kStartDialog, "program_private_data");
    EXPECT_EQ(PixelsOf(run, "document.png", kStartDialog, kActiveCaption), 0);
    // The next start shows the next tip, but asks for no data; once the tip
    // is closed, a tap on the page and typing reach the document.
    EXPECT_EQ(run.Run("idle\nshot tip.png\nkey Enter\nidle\nshot second.png\ntap 300 250\ntext Typed\nidle\n"
                      "shot typed.png\nkill\n"),
              9);
    ShowsAsItsReference(run, "tip.png", kStartDialog, "program_next_tip");
    EXPECT_TRUE(run.folder().read("work/second.png") == run.folder().read("work/document.png"));
    EXPECT_EQ(DarkPixels(run, "second.png", kFirstLine), 0);
    EXPECT_GT(DarkPixels(run, "typed.png", kFirstLine), 0);
}

TEST(Program, HelpOpensInItsWindowAndEscClosesIt) {
    ProgramRun run;
    EXPECT_EQ(run.Run("idle\nshot document.png\nkey Ctrl+0\nidle\nshot help.png\nkey Esc\nidle\nshot closed.png\n"
                      "quit\n"),
              0);
    ShowsAsItsReference(run, "help.png", RECT{80, 62, 559, 419}, "program_help");
    EXPECT_TRUE(run.folder().read("work/closed.png") == run.folder().read("work/document.png"));
}

}  // namespace

namespace {

TEST(Program, TheScrollBarThumbAndTheMenusFollowThePenOfAScript) {
    ProgramRun run;
    std::string lines;
    for (int i = 0; i < 600; ++i) lines += std::to_string(i) + ". A line of a long letter.\r\n";
    run.folder().write("work/long.txt", lines);
    // The vertical bar's thumb starts below its upper arrow; dragged down, the
    // view follows and the page tip shows the page in the middle of the window.
    EXPECT_EQ(
        run.Run("idle\nshot top.png\ndown 632 96\nmove 632 110\nmove 632 250\nidle\nshot dragged.png\nup 632 250\n"
                "idle\nshot released.png\ntap 284 10\nidle\nshot menu.png\nkey Esc\nidle\nkill\n",
                {"long.txt"}),
        9);
    const RECT page{40, 160, 600, 420};
    ShowsAsItsReference(run, "dragged.png", page, "program_long_letter_dragged");
    EXPECT_TRUE(Area(run, "dragged.png", page) != Area(run, "top.png", page));
    // The tip (yellow) shows while the thumb is held.
    const RECT tip{500, 400, 626, 456};
    EXPECT_GT(PixelsOf(run, "dragged.png", tip, 0xFFFF80), 50);
    EXPECT_EQ(PixelsOf(run, "released.png", tip, 0xFFFF80), 0);
    // The Help menu opens below its title, its first item highlighted.
    const RECT menu{272, 24, 400, 90};
    EXPECT_GT(PixelsOf(run, "menu.png", menu, kActiveCaption), 100);
    EXPECT_EQ(PixelsOf(run, "released.png", menu, kActiveCaption), 0);
}

}  // namespace
