#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program_run.h"
#include "tests/app/program_shots.h"

// A tap of the pen on the box of a check box in the text ticks it and a
// second tap clears it again; a tap on the text beside it only moves the
// cursor.
TEST(FormFieldProgram, ATapOnACheckBoxInTheTextTicksIt) {
    ProgramRun run;
    run.folder().write("work/form.rtf",
                       "{\\rtf1 {\\field{\\*\\fldinst {FORMCHECKBOX }{\\*\\formfield{\\fftype1\\ffres0"
                       "{\\*\\ffname Agreed}}}}{\\fldrslt}} agreed\\par}");
    // The box stands at the start of the first line, from (52, 110) to (76, 134).
    EXPECT_EQ(run.Run("clock manual\nidle\nshot before.png\ntap 100 122\nidle\nwait 1000\nshot beside.png\n"
                      "tap 64 122\nidle\nwait 1000\nshot ticked.png\ntap 64 122\nidle\nshot cleared.png\nkill\n",
                      {"form.rtf"}),
              9);
    KeepShots(run, "form_", {"before.png", "ticked.png"});
    const RECT inside = {57, 115, 72, 130};  // the box less its frame; the caret stays at its edges
    const std::vector<uint32_t> before = Area(run, "before.png", inside);
    EXPECT_EQ(Area(run, "beside.png", inside), before);
    EXPECT_NE(Area(run, "ticked.png", inside), before);
    EXPECT_EQ(Area(run, "cleared.png", inside), before);
}
