// Text modules in the running program: a module's name typed and followed by
// a blank, Enter or punctuation is replaced by the module's text, formats
// included; with expansion switched off the name stays. The Text Modules
// dialog defines modules and inserts them.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_scripts.h"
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

// The dialog is reached by its key in the sequence map, where Ctrl+Insert copies.
std::string LastLineWithSequenceKeys(ProgramRun& run, const std::string& lines,
                                     std::initializer_list<const char*> shots) {
    run.SetGeneralSetting(kTextKeyCurrentKeyboardMap, "1");
    const int code =
        run.Run("clock manual\nidle\n" + lines +
                "idle\nkey Ctrl+End\nkey Shift+Home\nkey Ctrl+Insert\nidle\ndesktop-save line.txt\nkill\n");
    if (code != 9) return "(the run ended with " + std::to_string(code) + ")";
    for (const char* shot : shots)
        if (std::filesystem::exists(run.folder().host(std::string("work/") + shot))) KeepShots(run, "modules_", {shot});
    return run.folder().read("work/line.txt");
}

// A module made with New and typed into the editor is inserted by OK and is
// there to choose the next time; a module chosen in the list is inserted;
// Cancel keeps a changed text when the user says so.
TEST(TextModulesProgram, TheDialogDefinesAndInsertsModules) {
    constexpr char kOpen[] = "key Ctrl+J\nkey B\nidle\n";
    constexpr char kNewSig[] = "tap 121 349\nidle\ntext sig\nkey Enter\nidle\ntext Best wishes\nidle\n";
    constexpr char kOk[] = "tap 449 349\nidle\n";
    // SIG, the fifth name in the list.
    const std::string insertSig = std::string(kOpen) + "tap 150 210\nidle\n" + kOk;
    struct Case {
        const char* interfaceLanguage;
        std::string steps;
        const char* line;
    } cases[] = {
        {nullptr, std::string(kOpen) + "shot dialog.png\n" + kNewSig + "shot defined.png\n" + kOk + insertSig,
         "Best wishesBest wishes"},
        {"0", std::string(kOpen) + "shot dialog_de.png\n" + kNewSig + "shot defined_de.png\n" + kOk, "Best wishes"},
        // MFG, the third name.
        {nullptr, std::string(kOpen) + "tap 150 184\nidle\n" + kOk, "Kind regards"},
        {nullptr, std::string(kOpen) + kNewSig + "tap 518 349\nidle\nshot keep.png\nkey Enter\nidle\n" + insertSig,
         "Best wishes"},
        // MFG renamed and the dialog cancelled: the new name stays, in capitals, third in the list.
        {nullptr,
         std::string(kOpen) + "tap 150 184\nidle\ntap 284 349\nidle\nshot rename.png\ntext kr\nkey Enter\nidle\n" +
             "tap 518 349\nidle\n" + kOpen + "shot renamed.png\ntap 150 184\nidle\n" + kOk,
         "Kind regards"},
        // A.B.C deleted: ADDR is shown and inserted.
        {nullptr, std::string(kOpen) + "tap 196 349\nidle\nkey Enter\nidle\n" + kOk, "Main Street"},
        // Answered No, the new module is left empty and goes: a tap below the
        // four names left chooses the last of them.
        {nullptr, std::string(kOpen) + kNewSig + "tap 518 349\nidle\ntap 364 275\nidle\n" + insertSig, "opti\tmal"},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        if (c.interfaceLanguage) ChooseLanguage(run, c.interfaceLanguage);
        PrepareModules(run);
        EXPECT_EQ(LastLineWithSequenceKeys(run, c.steps,
                                           {"dialog.png", "defined.png", "dialog_de.png", "defined_de.png", "keep.png",
                                            "rename.png", "renamed.png"}),
                  c.line)
            << c.steps;
    }
}

// A module defined in the dialog is written at exit, after the modules that
// were there, and expands when its name is typed after a restart.
TEST(TextModulesProgram, ADefinedModuleSurvivesARestart) {
    ProgramRun run;
    PrepareModules(run);
    run.SetGeneralSetting(kTextKeyCurrentKeyboardMap, "1");
    EXPECT_EQ(run.Run("clock manual\nidle\nkey Ctrl+J\nkey B\nidle\ntap 121 349\nidle\ntext sig\nkey Enter\nidle\n"
                      "text Best wishes\nidle\ntap 518 349\nidle\nkey Enter\nidle\nquit\nidle\nkill\n"),
              0);
    EXPECT_EQ(run.folder().read("config/quillwerk/QWK.txm"), std::string("A.B.C:-   ;alphabet\n"
                                                                         "ADDR:+   ;\\b1 Main\\b0  Street\n"
                                                                         "MFG:-   ;Kind regards\n"
                                                                         "OPT:-   ;opti\\tab mal\n") +
                                                                 "SIG:-   ;Best wishes\n");
    EXPECT_EQ(LastLineWithSequenceKeys(run, "text sig\nkey Space\n", {}), "Best wishes ");
}

// Unchecking Formatted shows a formatted module's text without its formats,
// and storing it makes the module plain.
TEST(TextModulesProgram, AModuleStoredUnformattedBecomesPlain) {
    ProgramRun run;
    PrepareModules(run);
    run.SetGeneralSetting(kTextKeyCurrentKeyboardMap, "1");
    EXPECT_EQ(run.Run("clock manual\nidle\nkey Ctrl+J\nkey B\nidle\ntap 150 171\nidle\ntap 250 316\nidle\n"
                      "shot plain.png\ntap 375 349\nidle\ntap 449 349\nidle\nquit\nidle\nkey N\nidle\nkill\n"),
              0);
    KeepShots(run, "modules_", {"plain.png"});
    const std::string file = run.folder().read("config/quillwerk/QWK.txm");
    EXPECT_NE(file.find("\nADDR:-   ;Main Street\n"), std::string::npos) << file;
}

// A new module left empty goes when OK closes the dialog, and nothing is
// inserted in its place (not the module above it either).
TEST(TextModulesProgram, ANewModuleLeftEmptyInsertsNothing) {
    ProgramRun run;
    PrepareModules(run);
    EXPECT_EQ(LastLineWithSequenceKeys(run,
                                       "text x\nkey Ctrl+J\nkey B\nidle\ntap 121 349\nidle\ntext sig\nkey Enter\n"
                                       "idle\ntap 449 349\nidle\nkey Ctrl+J\nkey B\nidle\n"
                                       "tap 449 349\nidle\n",
                                       {}),
              "xalphabet");
}

// The bold button formats the editor's text of a formatted module, and the
// module keeps the format.
TEST(TextModulesProgram, ABoldTextIsStoredWithItsFormat) {
    ProgramRun run;
    PrepareModules(run);
    run.SetGeneralSetting(kTextKeyCurrentKeyboardMap, "1");
    EXPECT_EQ(run.Run("clock manual\nidle\nkey Ctrl+J\nkey B\nidle\ntap 121 349\nidle\ntext sig\nkey Enter\nidle\n"
                      "tap 250 316\nidle\ntap 476 316\nidle\ntext Hi\nidle\nshot bold.png\ntap 449 349\nidle\n"
                      "quit\nidle\nkey N\nidle\nkill\n"),
              0);
    KeepShots(run, "modules_", {"bold.png"});
    const std::string file = run.folder().read("config/quillwerk/QWK.txm");
    const size_t sig = file.find("\nSIG:+   ;");
    ASSERT_NE(sig, std::string::npos) << file;
    // Weight 7, bold, ahead of the text.
    const size_t bold = file.find("\\b7 ", sig);
    EXPECT_LT(bold, file.find("Hi\n", sig)) << file;
}

// The face, size and colour boxes format the editor's text of a formatted
// module and show the format they gave it; Enter in a box applies it and
// leaves the dialog open, and the module keeps the formats.
TEST(TextModulesProgram, TheFaceSizeAndColourBoxesFormatTheText) {
    ProgramRun run;
    PrepareModules(run);
    run.SetGeneralSetting(kTextKeyCurrentKeyboardMap, "1");
    // Formatted, then Courier and Enter, 20 and Enter, Red from the colour list.
    EXPECT_EQ(run.Run("clock manual\nidle\nkey Ctrl+J\nkey B\nidle\ntap 121 349\nidle\ntext sig\nkey Enter\nidle\n"
                      "tap 250 316\nidle\ntap 318 289\nidle\ntext Courier\nkey Enter\nidle\n"
                      "tap 421 289\nidle\ntext 20\nkey Enter\nidle\ntap 499 289\nidle\nshot colours.png\n"
                      "tap 480 372\nidle\ntext Hi\nidle\nshot formatted.png\ntap 449 349\nidle\n"
                      "quit\nidle\nkey N\nidle\nkill\n"),
              0);
    KeepShots(run, "modules_", {"colours.png", "formatted.png"});
    const std::string file = run.folder().read("config/quillwerk/QWK.txm");
    const size_t sig = file.find("\nSIG:+   ;");
    ASSERT_NE(sig, std::string::npos) << file;
    EXPECT_EQ(file.substr(sig), "\nSIG:+   ;\\fn\"Courier New\"\\fs333 \\cf5 \\i0 \\b4 \\ul0 Hi\n");
    // The colour box shows the colour of the text typed: its swatch is red.
    int red = 0;
    for (uint32_t c : Area(run, "formatted.png", RECT{452, 283, 466, 294}))
        if (((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) < 60 && (c & 0xFF) < 60) ++red;
    EXPECT_GT(red, 60);
}
