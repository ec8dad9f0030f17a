#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program_run.h"
#include "tests/app/program_shots.h"

// Two text frames drawn with the frame tool and linked through the first
// frame's context menu: what is typed beyond the end of the first frame runs
// on into the second.
TEST(LinkedFramesProgram, TextTypedBeyondTheFirstFrameRunsOnIntoTheLinkedFrame) {
    ProgramRun run;
    std::string script = "clock manual\nidle\n";
    // The frame tool of the drawing strip, then a frame dragged out; twice.
    for (int top : {130, 250})
        script += "tap 14 133\nidle\ndown 100 " + std::to_string(top) + "\nmove 200 " + std::to_string(top + 30) +
                  "\nmove 300 " + std::to_string(top + 60) + "\nup 300 " + std::to_string(top + 60) + "\nidle\n";
    // The selection tool, then the first frame's context menu: Link Text
    // Frames makes it the source; a tap on the second frame links them.
    script +=
        "tap 168 10\nidle\nkey S\nidle\nshot frames.png\nhold 200 160\nshot menu.png\nkey L\nidle\nshot source.png\n"
        "tap 200 280\nidle\nshot linked.png\n";
    // Back to the text tool (the strips come back and move the page down),
    // into the first frame, and eight lines typed.
    script += "tap 168 10\nidle\nkey S\nidle\ntap 200 170\nidle\nshot before.png\n";
    for (int line = 1; line <= 8; ++line) script += "text line " + std::to_string(line) + "\nkey Return\n";
    script += "idle\nshot typed.png\nkill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "linked_frames_", {"frames.png", "menu.png", "source.png", "linked.png", "before.png", "typed.png"});
    const RECT second = {110, 285, 290, 330};  // inside the second frame with the strips shown
    EXPECT_NE(Area(run, "typed.png", second), Area(run, "before.png", second));
}
