#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program_run.h"
#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

}  // namespace

// A rule inserted between two lines with Insert > Horizontal Rule, undone and
// redone; its dialog opened from Objects > Properties on the rule the
// selection tool steps to; the document saved natively and opened again.
TEST(RulesCopiesProgram, ARuleIsInsertedUndoneRedoneAndComesBackFromTheSavedFile) {
    ProgramRun run;
    run.folder().write("work/source.rtf", "{\\rtf1 Above\\par\\par Below\\par}");
    const std::string work = DevicePath(run.folder().host("work"));
    std::string script = "clock manual\nidle\n" + ShotScript("source");
    script += KeyScript("Down") + KeyScript("Alt+I") + KeyScript("Z") + ShotScript("rule") + KeyScript("Ctrl+Z") +
              ShotScript("rule_undone") + KeyScript("Ctrl+Y") + ShotScript("rule_redone");
    script += KeyScript("Alt+O") + KeyScript("S") + KeyScript("Ctrl+Delete") + KeyScript("Alt+O") + KeyScript("P") +
              ShotScript("dialog") + KeyScript("Escape") + KeyScript("Alt+O") + KeyScript("S");
    script += KeyScript("Alt+F") + KeyScript("A") + "text " + work + "\n" + KeyScript("Enter") + "text rule.qwd\n" +
              KeyScript("Enter") + "kill\n";
    EXPECT_EQ(run.Run(script, {"source.rtf"}), 9);
    EXPECT_EQ(run.Run("clock manual\nidle\n" + ShotScript("native") + "kill\n", {"rule.qwd"}), 9);
    // The rule's row between the two lines.
    const RECT row = {52, 124, 600, 134};
    EXPECT_GT(DarkPixels(run, "rule.png", row), 300);
    EXPECT_LT(DarkPixels(run, "rule_undone.png", row), 50) << "at most the caret";
    EXPECT_EQ(Area(run, "rule_redone.png", row), Area(run, "rule.png", row));
    EXPECT_GT(DarkPixels(run, "native.png", row), 300);
    KeepShots(run, "rules_",
              {"source.png", "rule.png", "rule_undone.png", "rule_redone.png", "dialog.png", "native.png"});
}
