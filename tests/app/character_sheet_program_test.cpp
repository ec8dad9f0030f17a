/*
 * Drives the font sheet and the character styles dialog with scripted keys, then checks the RTF
 * that the program saved. A script types text, selects a word, opens the dialog from the menu and
 * saves. The test then finds the word in the file and searches the stretch just before it for the
 * control words of its format. The German runs choose their language before the program starts,
 * because the menu keys in their scripts depend on it.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/app/program_run.h"
#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

// Format > Font... on a selection: the size, bold and strike-out set there
// reach the selected word only; its three pages are shown in turn.
TEST(CharacterSheetProgram, FontSizeAndAttributesSetInTheSheetReachTheSelection) {
    ProgramRun run;
    // Size, bold and strike-out are set on the first page, but Enter is pressed with the third
    // showing, so the changes must outlast the page switches.
    const std::string script =
        "clock manual\nidle\ntext Plain, Formatted\nkey Shift+Ctrl+Left\nidle\n"
        "key Alt+R\nidle\nkey F\nidle\nshot font.png\n"
        "key Alt+Z\ntext 18\nkey Alt+B\nkey Alt+T\nidle\nshot changed.png\n"
        "key Ctrl+Tab\nidle\nshot position.png\nkey Ctrl+Tab\nidle\nshot hyperlink.png\n"
        "key Enter\nidle\nshot after.png\n" +
        SaveAsScript(run, "font.rtf") + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "character_sheet_en_", {"font.png", "changed.png", "position.png", "hyperlink.png", "after.png"});
    const std::string rtf = run.folder().read("work/font.rtf");
    const size_t formatted = rtf.find("Formatted");
    // Must stop the test here: with npos the start computed below would lie past the end of the
    // string and substr would throw.
    ASSERT_NE(formatted, std::string::npos) << rtf;
    // Up to 80 characters before the word: found at 200, it takes 120 to 199; found at 50, it
    // takes 0 to 49.
    const std::string before = rtf.substr(formatted > 80 ? formatted - 80 : 0, formatted > 80 ? 80 : formatted);
    EXPECT_NE(before.find("\\b"), std::string::npos) << before;
    EXPECT_NE(before.find("\\strike"), std::string::npos) << before;
    // RTF counts font sizes in half points, so the 18 typed in the sheet is written as 36.
    EXPECT_NE(before.find("\\fs36"), std::string::npos) << before;
    // The word before it keeps its own format.
    const size_t plain = rtf.find("Plain");
    ASSERT_NE(plain, std::string::npos);
    const std::string plainRun = rtf.substr(plain > 80 ? plain - 80 : 0, plain > 80 ? 80 : plain);
    // 20 half points are 10 points, the size of text the sheet did not touch.
    EXPECT_NE(plainRun.find("\\fs20"), std::string::npos) << plainRun;
    EXPECT_NE(plainRun.find("\\b0"), std::string::npos) << plainRun;
}

// Cancel leaves the selection as it was; the German sheet shows German texts.
TEST(CharacterSheetProgram, CancelChangesNothingAndTheGermanSheetSpeaksGerman) {
    ProgramRun run;
    ChooseLanguage(run, "0");
    const std::string script =
        "clock manual\nidle\ntext Worte\nkey Shift+Home\nidle\n"
        "key Alt+F\nidle\nkey Z\nidle\nshot font.png\nkey Alt+F\nkey Ctrl+Tab\nidle\nshot position.png\n"
        "key Ctrl+Tab\nidle\nshot hyperlink.png\nkey Esc\nidle\n" +
        SaveAsScript(run, "cancel.rtf") + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "character_sheet_de_", {"font.png", "position.png", "hyperlink.png"});
    const std::string rtf = run.folder().read("work/cancel.rtf");
    const size_t words = rtf.find("Worte");
    ASSERT_NE(words, std::string::npos) << rtf;
    const std::string before = rtf.substr(words > 60 ? words - 60 : 0, words > 60 ? 60 : words);
    // The space ends the control word, so this finds bold switched on but not \b0, which switches
    // it off.
    EXPECT_EQ(before.find("\\b "), std::string::npos) << before;
    EXPECT_EQ(before.find("\\fs36"), std::string::npos) << before;
}

}  // namespace

namespace {

// Format > Character Styles...: a style made there from the selected word,
// bold in its sheet, is applied to the word when the dialog closes; the
// document saved as RTF names it.
TEST(CharacterStylesProgram, AStyleMadeInTheDialogIsAppliedAndSaved) {
    ProgramRun run;
    // The first Enter after the style page closes the new style's sheet; the next one closes the
    // dialog and applies the style.
    const std::string script =
        "clock manual\nidle\ntext Plain, Loud\nkey Shift+Ctrl+Left\nidle\n"
        "key Alt+R\nidle\nkey C\nidle\nshot styles.png\nkey Alt+N\nidle\nshot name.png\ntext Loud\nkey Enter\nidle\n"
        "key Alt+B\nkey Ctrl+Tab\nidle\nkey Ctrl+Tab\nidle\nkey Ctrl+Tab\nidle\nshot style_page.png\nkey "
        "Enter\nidle\nshot made.png\n"
        "key Enter\nidle\nshot after.png\n" +
        SaveAsScript(run, "styles.rtf") + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "character_styles_en_", {"styles.png", "name.png", "style_page.png", "made.png", "after.png"});
    const std::string rtf = run.folder().read("work/styles.rtf");
    const size_t sheet = rtf.find("\\stylesheet");
    ASSERT_NE(sheet, std::string::npos);
    // A style sheet entry ends its name with a semicolon, which tells the style's name from the
    // word in the text.
    EXPECT_NE(rtf.find("Loud;", sheet), std::string::npos) << rtf.substr(sheet, 1500);
    // The style has the same name as the word and stands earlier in the file, so the search runs
    // from the end to reach the text.
    const size_t loud = rtf.rfind("Loud");
    ASSERT_NE(loud, std::string::npos);
    const std::string before = rtf.substr(loud > 80 ? loud - 80 : 0, loud > 80 ? 80 : loud);
    EXPECT_NE(before.find("\\b"), std::string::npos) << before;
    EXPECT_NE(before.find("\\cs"), std::string::npos) << before;
}

TEST(CharacterStylesProgram, TheGermanDialogSpeaksGerman) {
    ProgramRun run;
    ChooseLanguage(run, "0");
    // Esc leaves the dialog without making a style, and nothing is saved, so this run has no RTF
    // to read.
    EXPECT_EQ(run.Run("clock manual\nidle\ntext Wort\nidle\nkey Alt+F\nidle\nkey L\nidle\nshot styles.png\nkey Esc\n"
                      "idle\nkill\n"),
              9);
    KeepShots(run, "character_styles_de_", {"styles.png"});
}

}  // namespace
