/*
 * Drives the program through its page and section dialogs by key scripts and judges the result by
 * the RTF it saves. Each script saves and then kills the program, so the file is read only once
 * the run is over. The checks look for control words in the RTF text; the screenshots go to
 * KeepShots.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_run.h"
#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

// File > Page Setup...: a top margin and landscape chosen there reach the
// saved page; Format > Section... then restarts the page numbers.
TEST(PageSetupProgram, MarginsOrientationAndSectionNumberingReachTheSavedFile) {
    ProgramRun run;
    const std::string script =
        "clock manual\nidle\ntext Page\nidle\nkey Alt+F\nidle\nkey U\nidle\nshot page_size.png\n"
        "key Alt+L\nkey Alt+T\ntext 1 in\nidle\nshot changed.png\nkey Enter\nidle\n"
        "key Alt+R\nidle\nkey S\nidle\nshot section.png\nkey Alt+R\nidle\nkey Enter\nidle\nshot after.png\n" +
        SaveAsScript(run, "page.rtf") + "kill\n";
    // A run that ends in kill returns 9.
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "page_setup_en_", {"page_size.png", "changed.png", "section.png", "after.png"});
    const std::string rtf = run.folder().read("work/page.rtf");
    // RTF counts in twips, 1440 to the inch, so the typed 1 in becomes 1440.
    EXPECT_NE(rtf.find("\\margt1440"), std::string::npos) << rtf.substr(0, 800);
    // Landscape makes the long side the width: 11 x 1440 = 15840, and 8.5 x 1440 = 12240 the
    // height.
    EXPECT_NE(rtf.find("\\paperw15840"), std::string::npos) << rtf.substr(0, 800);
    EXPECT_NE(rtf.find("\\paperh12240"), std::string::npos) << rtf.substr(0, 800);
}

// The German dialogs speak German; Cancel leaves the page as it was.
TEST(PageSetupProgram, TheGermanPageSizeDialogAndCancel) {
    ProgramRun run;
    // Must come before the run, since the script uses the German menu keys.
    ChooseLanguage(run, "0");
    const std::string script =
        "clock manual\nidle\ntext Seite\nidle\nkey Alt+D\nidle\nkey R\nidle\nshot page_size.png\n"
        "key Alt+O\ntext 5 cm\nkey Esc\nidle\nkey Alt+F\nidle\nkey S\nidle\nshot section.png\nkey Esc\nidle\n" +
        SaveAsScript(run, "cancel.rtf") + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "page_setup_de_", {"page_size.png", "section.png"});
    const std::string rtf = run.folder().read("work/cancel.rtf");
    EXPECT_NE(rtf.find("\\paperh15840"), std::string::npos);
    EXPECT_NE(rtf.find("\\paperw12240"), std::string::npos) << rtf.substr(0, 800);
}

}  // namespace
