#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tests/app/program_run.h"
#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

// The number of the nearest paragraph code before the text at `at`.
std::string CodeBefore(const std::string& rtf, size_t at, const std::string& code) {
    size_t p = rtf.rfind(code, at);
    while (p != std::string::npos && !std::isdigit(static_cast<unsigned char>(rtf[p + code.size()])))
        p = p ? rtf.rfind(code, p - 1) : std::string::npos;
    if (p == std::string::npos) return "";
    size_t end = p + code.size();
    while (end < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[end]))) end++;
    return rtf.substr(p + code.size(), end - p - code.size());
}

// Format > Paragraph... on two selected paragraphs: the left indent, the
// space before and the line spacing set there reach both; the paragraph
// after them keeps its own.
TEST(ParagraphDialogProgram, IndentsSpacingAndLineSpacingReachTheSelectedParagraphs) {
    ProgramRun run;
    const std::string script =
        "clock manual\nidle\ntext First\nkey Enter\ntext Second\nkey Enter\ntext Third\nkey Up\nkey End\n"
        "key Shift+Up\nkey Shift+Home\nidle\n"
        "key Alt+R\nidle\nkey P\nidle\nshot paragraph.png\n"
        "key Alt+L\ntext 1 in\nkey Alt+B\ntext 12 pt\nkey Alt+I\nkey Tab\ntext 150\nidle\nshot changed.png\n"
        "key Enter\nidle\nshot after.png\n" +
        SaveAsScript(run, "paragraph.rtf") + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "paragraph_dialog_en_", {"paragraph.png", "changed.png", "after.png"});
    const std::string rtf = run.folder().read("work/paragraph.rtf");
    for (const char* word : {"First", "Second", "Third"}) {
        const size_t at = rtf.find(word);
        ASSERT_NE(at, std::string::npos) << word;
        const bool selected = std::string(word) != "Third";
        // 12 points of space before come to 239 twips: the dialog's unit is 1/1016 inch.
        const std::pair<const char*, const char*> expected[] = {{"\\li", "1440"}, {"\\sb", "239"}, {"\\sl", "360"}};
        for (const auto& [code, value] : expected)
            EXPECT_EQ(CodeBefore(rtf, at, code) == value, selected) << word << " " << code;
    }
}

// Cancel leaves the paragraphs as they were; the German dialog speaks German.
TEST(ParagraphDialogProgram, CancelChangesNothingAndTheGermanDialogSpeaksGerman) {
    ProgramRun run;
    ChooseLanguage(run, "0");
    const std::string script =
        "clock manual\nidle\ntext Absatz\nidle\nkey Alt+F\nidle\nkey A\nidle\nshot paragraph.png\n"
        "key Alt+L\ntext 3 cm\nkey Esc\nidle\n" +
        SaveAsScript(run, "cancel.rtf") + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "paragraph_dialog_de_", {"paragraph.png"});
    const std::string rtf = run.folder().read("work/cancel.rtf");
    const size_t at = rtf.find("Absatz");
    ASSERT_NE(at, std::string::npos) << rtf;
    EXPECT_EQ(rtf.substr(0, at).find("\\li1"), std::string::npos);
}

}  // namespace

namespace {

// Format > Paragraph Styles...: a new style defined there with an indent is
// applied to the paragraph and saved in the RTF style sheet.
TEST(ParagraphStylesProgram, ANewStyleIsDefinedAppliedAndSaved) {
    ProgramRun run;
    const std::string script =
        "clock manual\nidle\ntext Styled\nidle\nkey Alt+R\nidle\nkey Y\nidle\nshot styles.png\n"
        "key Alt+N\nidle\ntext Wide\nkey Enter\nidle\nshot definition.png\nkey Alt+L\ntext 1 in\n"
        "key Enter\nidle\nshot defined.png\nkey Enter\nidle\nshot after.png\n" +
        SaveAsScript(run, "styles.rtf") + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "paragraph_styles_en_", {"styles.png", "definition.png", "defined.png", "after.png"});
    const std::string rtf = run.folder().read("work/styles.rtf");
    const size_t sheet = rtf.find("\\stylesheet");
    ASSERT_NE(sheet, std::string::npos);
    EXPECT_NE(rtf.find("Wide;", sheet), std::string::npos) << rtf.substr(sheet, 800);
    const size_t at = rtf.rfind("Styled");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(CodeBefore(rtf, at, "\\li"), "1440");
}

TEST(ParagraphStylesProgram, TheGermanDialogSpeaksGerman) {
    ProgramRun run;
    ChooseLanguage(run, "0");
    EXPECT_EQ(run.Run("clock manual\nidle\nkey Alt+F\nidle\nkey V\nidle\nshot styles.png\nkey Esc\nidle\nkill\n"), 9);
    KeepShots(run, "paragraph_styles_de_", {"styles.png"});
}

}  // namespace

namespace {

// The drop-cap button of the paragraph dialog: a 36-point drop cap ticked
// there is drawn at the paragraph's start.
TEST(DropCapProgram, ADropCapSetInTheParagraphDialogIsDrawn) {
    ProgramRun run;
    const std::string script =
        "clock manual\nidle\ntext Drop caps begin paragraphs with one large letter\nidle\nshot before.png\n"
        "key Alt+R\nidle\nkey P\nidle\nkey Alt+D\nidle\nshot dropcap.png\nkey Alt+D\nkey Alt+S\ntext 36\nidle\n"
        "shot ticked.png\nkey Enter\nidle\nkey Enter\nidle\nshot after.png\nkill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "drop_cap_en_", {"dropcap.png", "ticked.png", "after.png"});
    const RECT start = {50, 100, 120, 170};
    EXPECT_TRUE(Area(run, "after.png", start) != Area(run, "before.png", start));
}

}  // namespace
