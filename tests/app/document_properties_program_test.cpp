// File > Properties... in the whole program: the summary, the statistics and
// the form protection, in English and German.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_run.h"
#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

TEST(DocumentPropertiesProgram, ATitleTypedOnTheSummaryIsSavedAndTheStatisticsCountTheText) {
    ProgramRun run;
    const std::string script =
        "clock manual\nidle\ntext One two. Three four five.\nkey Enter\ntext Second paragraph here\nidle\n"
        "key Alt+F\nidle\nkey R\nidle\nshot info.png\ntext A counted letter\nidle\nshot typed.png\n"
        "key Ctrl+Tab\nidle\nshot options.png\nkey Ctrl+Tab\nidle\nshot colours.png\nkey Ctrl+Tab\nidle\nshot "
        "background.png\nkey Ctrl+Tab\nidle\nshot statistics.png\nkey Ctrl+Tab\nidle\nshot password.png\nkey "
        "Ctrl+Tab\nidle\nshot protection.png\nkey Enter\nidle\n" +
        SaveAsScript(run, "counted.rtf") + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "properties_en_",
              {"info.png", "typed.png", "options.png", "colours.png", "background.png", "statistics.png",
               "password.png", "protection.png"});
    const std::string rtf = run.folder().read("work/counted.rtf");
    EXPECT_NE(rtf.find("{\\title A counted letter}"), std::string::npos) << rtf;
}

// Confirming the sheet without a change leaves the document unchanged: it
// closes without the question to save it.
TEST(DocumentPropertiesProgram, ConfirmingWithoutAChangeLeavesTheDocumentUnchanged) {
    ProgramRun run;
    EXPECT_EQ(run.Run("clock manual\nidle\nkey Alt+F\nidle\nkey R\nidle\nkey Ctrl+Tab\nidle\nkey Ctrl+Tab\nidle\nkey "
                      "Ctrl+Tab\nidle\nkey Ctrl+Tab\nidle\nkey Ctrl+Tab\nidle\n"
                      "key Ctrl+Tab\nidle\nkey Enter\nidle\nquit\n"),
              0);
}

// A new form password is asked for again; two that differ keep the sheet
// open. The file keeps the confirmed one scrambled, never as typed.
TEST(DocumentPropertiesProgram, ANewFormPasswordIsConfirmedAndNotSavedAsTyped) {
    ProgramRun run;
    const std::string script =
        "clock manual\nidle\ntext Form\nidle\nkey Alt+F\nidle\nkey R\nidle\nkey Ctrl+Tab\nidle\nkey "
        "Ctrl+Tab\nidle\nkey "
        "Ctrl+Tab\nidle\nkey Ctrl+Tab\nidle\nkey Ctrl+Tab\nidle\nkey Ctrl+Tab\n"
        "idle\nkey Alt+W\ntext Zebra42\nidle\nshot password.png\nkey Enter\nidle\nshot confirm.png\n"
        "text Zebra43\nkey Enter\nidle\nshot refused.png\nkey Enter\nidle\nshot open.png\nkey Enter\nidle\n"
        "text Zebra42\nkey Enter\nidle\n" +
        SaveAsScript(run, "form.qwd") + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "properties_en_", {"password.png", "confirm.png", "refused.png", "open.png"});
    const std::string file = run.folder().read("work/form.qwd");
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.find("Zebra42"), std::string::npos);
    std::string scrambled = "Zebra42";
    for (char& c : scrambled) c = static_cast<char>(c ^ 0xA7);
    EXPECT_NE(file.find(scrambled), std::string::npos);
}

// A form password set and then removed is gone from the file. The sheet
// opens again on the page it was confirmed on.
TEST(DocumentPropertiesProgram, ARemovedFormPasswordIsNotSaved) {
    ProgramRun run;
    std::string toFormPage;
    for (int i = 0; i < 6; ++i) toFormPage += "key Ctrl+Tab\nidle\n";
    const std::string script = "clock manual\nidle\ntext Form\nidle\nkey Alt+F\nidle\nkey R\nidle\n" + toFormPage +
                               "key Alt+W\ntext Zebra42\nkey Enter\nidle\ntext Zebra42\nkey Enter\nidle\n"
                               "key Alt+F\nidle\nkey R\nidle\nkey Alt+R\nidle\nshot removed.png\nkey Enter\nidle\n" +
                               SaveAsScript(run, "free.qwd") + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "properties_en_", {"removed.png"});
    const std::string file = run.folder().read("work/free.qwd");
    ASSERT_FALSE(file.empty());
    std::string scrambled = "Zebra42";
    for (char& c : scrambled) c = static_cast<char>(c ^ 0xA7);
    EXPECT_EQ(file.find(scrambled), std::string::npos);
}

// A page colour chosen on the background page colours the page around the text.
TEST(DocumentPropertiesProgram, APageColourChosenColoursThePage) {
    ProgramRun run;
    // Below the sheet, beside the text.
    constexpr RECT kPage = {100, 410, 200, 440};
    const std::string script =
        "clock manual\nidle\ntext Coloured\nidle\nshot before.png\nkey Alt+F\nidle\nkey R\nidle\nkey "
        "Ctrl+Tab\nidle\nkey Ctrl+Tab\nidle\nkey Ctrl+Tab\n"
        "idle\nkey Alt+P\nkey Down\nkey Down\nkey Down\nidle\nshot background.png\nkey Enter\nidle\n"
        "shot chosen.png\nkey Enter\nidle\nshot after.png\nkill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "properties_en_", {"background.png", "chosen.png", "after.png"});
    EXPECT_TRUE(Area(run, "after.png", kPage) != Area(run, "before.png", kPage));
}

// The protection page switches form mode: text outside form fields takes no
// more typing.
TEST(DocumentPropertiesProgram, TheProtectionPageSwitchesFormModeOn) {
    ProgramRun run;
    const std::string script =
        "clock manual\nidle\ntext Locked\nidle\nkey Alt+F\nidle\nkey R\nidle\nkey Ctrl+Tab\nidle\nkey "
        "Ctrl+Tab\nidle\nkey "
        "Ctrl+Tab\nidle\nkey Ctrl+Tab\nidle\nkey Ctrl+Tab\nidle\nkey Ctrl+Tab\n"
        "idle\nkey Alt+P\nidle\nkey Enter\nidle\ntext x\nidle\nshot form.png\n" +
        SaveAsScript(run, "form.txt") + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "properties_en_", {"form.png"});
    EXPECT_EQ(run.folder().read("work/form.txt"), "Locked");
}

// One password for opening and changes, typed twice: the file keeps neither
// it nor the text in the clear, and opens again with that password.
TEST(DocumentPropertiesProgram, APasswordSetOnThePasswordPageProtectsTheFile) {
    ProgramRun run;
    std::string toPasswordPage;
    for (int i = 0; i < 5; ++i) toPasswordPage += "key Ctrl+Tab\nidle\n";
    const std::string script = "clock manual\nidle\ntext Protected words\nidle\nkey Alt+F\nidle\nkey R\nidle\n" +
                               toPasswordPage +
                               "key Alt+A\nidle\nkey Alt+P\ntext Tulip77\nidle\nshot password.png\nkey Enter\nidle\n"
                               "shot again.png\ntext Tulip77\nkey Enter\nidle\n" +
                               SaveAsScript(run, "locked.qwd") + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "properties_en_", {"password.png", "again.png"});
    const std::string file = run.folder().read("work/locked.qwd");
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.find("Tulip77"), std::string::npos);
    EXPECT_EQ(file.find("Protected words"), std::string::npos);

    const std::string reopen =
        "clock manual\nidle\nshot prompt.png\ntext Tulip77\nkey Enter\nidle\nkey Enter\nidle\n"
        "key Alt+F\nidle\nkey A\nidle\ntext " +
        DevicePath(run.folder().host("work")) + "\nkey Enter\nidle\ntext plain.txt\nkey Enter\nidle\nkill\n";
    EXPECT_EQ(run.Run(reopen, {run.folder().host("work/locked.qwd")}), 9);
    KeepShots(run, "properties_en_", {"prompt.png"});
    EXPECT_EQ(run.folder().read("work/plain.txt"), "Protected words");
}

// A colour added on the colours page belongs to the document and is saved
// with it; a cancelled sheet leaves the document's colours as they were.
TEST(DocumentPropertiesProgram, AColourAddedOnTheColoursPageIsTheDocuments) {
    for (const bool confirmed : {true, false}) {
        ProgramRun run;
        const std::string script =
            "clock manual\nidle\ntext Tinted\nidle\nkey Alt+F\nidle\nkey R\nidle\nkey Ctrl+Tab\nidle\nkey "
            "Ctrl+Tab\nidle\nkey Alt+N\ntext Seaweed\nkey Alt+A\nidle\nshot colours.png\n" +
            std::string(confirmed ? "key Enter\n" : "key Esc\n") + "idle\n" + SaveAsScript(run, "tinted.qwd") +
            "kill\n";
        EXPECT_EQ(run.Run(script), 9);
        if (confirmed) KeepShots(run, "properties_en_", {"colours.png"});
        const std::string file = run.folder().read("work/tinted.qwd");
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(file.find("Seaweed") != std::string::npos, confirmed);
    }
}

TEST(DocumentPropertiesProgram, TheGermanSheet) {
    ProgramRun run;
    ChooseLanguage(run, "0");
    const std::string script =
        "clock manual\nidle\ntext Ein Satz. Noch einer\nidle\nkey Alt+D\nidle\nkey E\nidle\nshot info.png\n"
        "key Ctrl+Tab\nidle\nshot options.png\nkey Ctrl+Tab\nidle\nshot colours.png\nkey Ctrl+Tab\nidle\nshot "
        "background.png\nkey Ctrl+Tab\nidle\nshot statistics.png\nkey Ctrl+Tab\nidle\nshot password.png\nkey "
        "Ctrl+Tab\nidle\nshot protection.png\nkey Esc\nidle\nkill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "properties_de_",
              {"info.png", "options.png", "colours.png", "background.png", "statistics.png", "password.png",
               "protection.png"});
}

}  // namespace
