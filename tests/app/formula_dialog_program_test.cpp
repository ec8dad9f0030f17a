// Insert > Formula (Ctrl+7) in the running program: a formula written, or
// built from the function list, becomes a field that shows its result as if
// it had been typed; a formula with an error keeps the dialog open.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_run.h"
#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

// The first lines of the page.
constexpr RECT kText{40, 100, 600, 160};

TEST(ProgramFormulaDialog, AFormulaFieldShowsItsResult) {
    for (const char* variant : {"2", "0"}) {
        SCOPED_TRACE(variant);
        ProgramRun run;
        ChooseLanguage(run, variant);
        // Written in the edit field; the first OK checks it and closes.
        EXPECT_EQ(run.Run("clock manual\nidle\ntext x\nkey Ctrl+7\nidle\ntext 2+3*4\nidle\nshot dialog.png\n"
                          "key Enter\nidle\nshot written.png\nkill\n"),
                  9);
        // ABS, the first function, chosen by Enter: "ABS(  )" with the caret
        // between the blanks; the Enter that chose it closes nothing.
        EXPECT_EQ(run.Run("clock manual\nidle\ntext x\nkey Ctrl+7\nidle\nkey Tab\nkey Tab\nkey Down\nkey Enter\n"
                          "idle\ntext -5\nidle\nshot function.png\nkey Enter\nidle\nshot chosen.png\nkill\n"),
                  9);
        // An error is shown and the dialog stays: Cancel then inserts nothing.
        EXPECT_EQ(run.Run("clock manual\nidle\ntext x\nkey Ctrl+7\nidle\ntext 2+\nkey Enter\nidle\nshot error.png\n"
                          "key Enter\nidle\nshot open.png\nkey Esc\nidle\nshot cancelled.png\nkill\n"),
                  9);
        // A selected formula field opens with its formula, and the edited one replaces it.
        EXPECT_EQ(run.Run("clock manual\nidle\ntext x\nkey Ctrl+7\nidle\ntext 2+3\nkey Enter\nidle\n"
                          "key Shift+Left\nidle\nkey Ctrl+7\nidle\nkey End\ntext *4\nidle\nshot edit.png\n"
                          "key Enter\nidle\nkey End\nidle\nshot edited.png\nkill\n"),
                  9);
        EXPECT_EQ(run.Run("clock manual\nidle\ntext x14\nidle\nshot typed14.png\nkill\n"), 9);
        EXPECT_EQ(run.Run("clock manual\nidle\ntext x5\nidle\nshot typed5.png\nkill\n"), 9);
        EXPECT_EQ(run.Run("clock manual\nidle\ntext x\nidle\nshot typed.png\nkill\n"), 9);
        KeepShots(run, std::string("program_formula_") + (variant[0] == '0' ? "de_" : "en_"),
                  {"dialog.png", "function.png", "error.png", "open.png", "edit.png", "edited.png"});
        EXPECT_TRUE(Area(run, "written.png", kText) == Area(run, "typed14.png", kText));
        EXPECT_TRUE(Area(run, "chosen.png", kText) == Area(run, "typed5.png", kText));
        EXPECT_TRUE(Area(run, "edited.png", kText) == Area(run, "typed14.png", kText));
        EXPECT_TRUE(Area(run, "cancelled.png", kText) == Area(run, "typed.png", kText));
        EXPECT_TRUE(Area(run, "open.png", kText) != Area(run, "typed.png", kText)) << "the dialog is still open";
    }
}

// The names list offers a variable that a formula assigned before the new
// formula's place, not one assigned in the same line or after it.
TEST(ProgramFormulaDialog, TheNamesListOffersTheVariablesAssignedBefore) {
    constexpr RECT kNames{126, 194, 244, 284};
    ProgramRun run;
    EXPECT_EQ(run.Run("clock manual\nidle\ntext x\nkey Ctrl+7\nidle\ntext a=1\nkey Enter\nidle\n"
                      "key End\nkey Enter\nkey Ctrl+7\nidle\nshot after.png\nkey Esc\nidle\n"
                      "key Ctrl+Home\nkey Ctrl+7\nidle\nshot before.png\nkey Esc\nidle\nkill\n"),
              9);
    KeepShots(run, "program_formula_names_", {"after.png", "before.png"});
    EXPECT_GT(DarkPixels(run, "after.png", kNames), 0) << "the variable A is offered";
    EXPECT_EQ(DarkPixels(run, "before.png", kNames), 0);
}

}  // namespace
