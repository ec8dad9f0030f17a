// Text modules in the running program: a module's name typed and followed by
// a blank, Enter or punctuation is replaced by the module's text, formats
// included; with expansion switched off the name stays.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/proofing_run.h"

namespace {

constexpr char kModules[] =
    "MFG:-   ;Kind regards\n"
    "ADDR:+   ;\\b1 Main\\b0  Street\n"
    "A.B.C:-   ;alphabet\n"
    "OPT:-   ;opti\\tab mal\n";

void PrepareModules(ProgramRun& run) {
    PrepareProofing(run);
    run.folder().write("config/quillwerk/QWK.txm", kModules);
}

}  // namespace

TEST(TextModulesProgram, TypedNamesExpand) {
    struct Case {
        const char* typing;
        const char* line;
    } cases[] = {
        // A blank, then typing goes on after the module's text.
        {"text see mfg\nkey Space\ntext end\n", "see Kind regards end"},
        // Enter expands, then splits the paragraph.
        {"text mfg\nkey Enter\ntext next\n", "next"},
        {"text mfg\nkey Enter\nkey Backspace\n", "Kind regards"},
        // Everything back to the blank names the module.
        {"text a.b.c\nkey Space\n", "alphabet "},
        // Punctuation expands the letters and digits before it.
        {"text (mfg\ntext ,\n", "(Kind regards,"},
        // A formatted module brings its formats; tabs come as tabs.
        {"text addr\nkey Space\n", "Main Street "},
        {"text opt\nkey Space\n", "opti\tmal "},
        // Undo takes the text back to the name as typed.
        {"text mfg\nkey Space\nidle\nkey Ctrl+Z\n", "mfg"},
        // An optional hyphen in the name takes no letter with it; a word that is
        // no module keeps every letter (the clipboard's text leaves the hyphen out).
        {"text m\nkey Ctrl+Minus\ntext fg\nkey Space\n", "Kind regards "},
        {"text ab\nkey Ctrl+Minus\ntext cd\nkey Space\ntext x\n", "abcd x"},
        // No module of that name: the word stays.
        {"text mfgx\nkey Space\ntext end\n", "mfgx end"},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        PrepareModules(run);
        EXPECT_EQ(LastLineAfter(run, c.typing, "modules_", {}), c.line) << c.typing;
    }
}

// Expanded while typing, a text is cut to 2047 bytes, and not inside a control word.
TEST(TextModulesProgram, ALongTextIsCutBeforeAControlWord) {
    ProgramRun run;
    PrepareModules(run);
    run.folder().write("config/quillwerk/QWK.txm", "LONG:-   ;" + std::string(2044, 'x') + "\\tab y\n");
    // The text wraps: its last row ends with the x's and the blank typed, without a tab or its letters.
    const std::string line = LastLineAfter(run, "text long\nkey Space\n", "modules_", {});
    ASSERT_GT(line.size(), 1u) << line;
    EXPECT_EQ(line.find_first_not_of('x'), line.size() - 1) << line;
    EXPECT_EQ(line.back(), ' ');
}

TEST(TextModulesProgram, SwitchedOffNamesStay) {
    ProgramRun run;
    PrepareModules(run);
    run.SetGeneralSetting(kTextKeyTextModules, "0");
    EXPECT_EQ(LastLineAfter(run, "text mfg\nkey Space\ntext end\n", "modules_", {}), "mfg end");
}
