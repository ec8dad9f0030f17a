#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program_run.h"
#include "tests/app/program_shots.h"

namespace {

const std::string kIdle = "idle\n";

std::string Key(const std::string& key) { return "key " + key + "\n" + kIdle; }
std::string Shot(const std::string& name) { return "shot " + name + ".png\n"; }

}  // namespace

// A rule inserted between two lines with Insert > Horizontal Rule, undone and
// redone; its dialog opened from Objects > Properties on the rule the
// selection tool steps to; the document saved natively and opened again.
TEST(RulesCopiesProgram, ARuleIsInsertedUndoneRedoneAndComesBackFromTheSavedFile) {
    ProgramRun run;
    run.folder().write("work/source.rtf", "{\\rtf1 Above\\par\\par Below\\par}");
    const std::string work = DevicePath(run.folder().host("work"));
    std::string script = "clock manual\n" + kIdle + Shot("source");
    script += Key("Down") + Key("Alt+I") + Key("Z") + Shot("rule") + Key("Ctrl+Z") + Shot("rule_undone") +
              Key("Ctrl+Y") + Shot("rule_redone");
    script += Key("Alt+O") + Key("S") + Key("Ctrl+Delete") + Key("Alt+O") + Key("P") + Shot("dialog") + Key("Escape") +
              Key("Alt+O") + Key("S");
    script +=
        Key("Alt+F") + Key("A") + "text " + work + "\n" + Key("Enter") + "text rule.qwd\n" + Key("Enter") + "kill\n";
    EXPECT_EQ(run.Run(script, {"source.rtf"}), 9);
    EXPECT_EQ(run.Run("clock manual\n" + kIdle + Shot("native") + "kill\n", {"rule.qwd"}), 9);
    // The rule's row between the two lines.
    const RECT row = {52, 124, 600, 134};
    EXPECT_GT(DarkPixels(run, "rule.png", row), 300);
    EXPECT_LT(DarkPixels(run, "rule_undone.png", row), 50) << "at most the caret";
    EXPECT_EQ(Area(run, "rule_redone.png", row), Area(run, "rule.png", row));
    EXPECT_GT(DarkPixels(run, "native.png", row), 300);
    KeepShots(run, "rules_",
              {"source.png", "rule.png", "rule_undone.png", "rule_redone.png", "dialog.png", "native.png"});
}
