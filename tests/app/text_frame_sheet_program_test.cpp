// The text frame sheet in the running program: a frame drawn with the frame
// tool is widened on the sheet's size page; the change shows on the page, is
// undone and redone, and comes back from the saved file.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_run.h"
#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

// The frame tool of the drawing strip and a frame dragged out; the
// selection tool, a tap on the frame's edge and Objects > Properties.
const char kFrameSheet[] =
    "tap 14 133\nidle\ndown 100 150\nmove 200 180\nmove 300 210\nup 300 210\nidle\n"
    "tap 168 10\nidle\nkey S\nidle\ntap 200 112\nidle\nkey Alt+O\nidle\nkey P\nidle\n";

// Where the frame's top edge runs once it is 3 inches wide: with the
// object tool, and in the reopened file, whose strips move the page down.
constexpr RECT kFrameWiderEdge = {330, 108, 395, 116};
constexpr RECT kReopenedEdge = {330, 146, 385, 152};

int MarkedPixels(const ProgramRun& run, const std::string& shot, const RECT& area = kFrameWiderEdge) {
    int marked = 0;
    for (uint32_t c : Area(run, shot, area))
        if ((c & 0xFFFFFF) != 0xFFFFFF) ++marked;
    return marked;
}

TEST(TextFrameSheetProgram, AFrameWidenedOnItsSheetUndoesRedoesAndSurvivesTheNativeFile) {
    ProgramRun run;
    const std::string script =
        std::string("clock manual\nidle\n") + kFrameSheet +
        "shot size.png\nkey Ctrl+Tab\nidle\nshot distances.png\nkey Ctrl+Tab\nidle\n"
        "shot options.png\nkey Ctrl+Tab\nidle\nshot borders.png\nkey Ctrl+Tab\nidle\n"
        "shot shading.png\nkey Esc\nidle\nshot drawn.png\nkey Alt+O\nidle\nkey P\nidle\n"
        "key Tab\nkey Tab\nkey Tab\ntext 3 in\nkey Enter\nidle\n"
        "shot wider.png\nkey Ctrl+Z\nidle\nshot undone.png\nkey Ctrl+Y\nidle\nshot redone.png\n" +
        SaveAsScript(run, "frame.qwd") + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "text_frame_sheet_en_",
              {"size.png", "distances.png", "options.png", "borders.png", "shading.png", "wider.png", "undone.png",
               "redone.png"});
    EXPECT_EQ(MarkedPixels(run, "drawn.png"), 0);
    EXPECT_GT(MarkedPixels(run, "wider.png"), 20);
    EXPECT_EQ(MarkedPixels(run, "undone.png"), 0);
    EXPECT_GT(MarkedPixels(run, "redone.png"), 20);
    ASSERT_FALSE(run.folder().read("work/frame.qwd").empty());
    EXPECT_EQ(run.Run("clock manual\nidle\nshot reopened.png\nkill\n", {"frame.qwd"}), 9);
    KeepShots(run, "text_frame_sheet_en_", {"reopened.png"});
    EXPECT_GT(MarkedPixels(run, "reopened.png", kReopenedEdge), 20);
}

// Properties chosen from the frame's context menu (tap and hold): the sheet
// opens with the pen at rest, so the program waits for input in it instead of
// tracking a drag that ended with the menu. Every page is shown in English and
// German; the English run widens the frame.
TEST(TextFrameSheetProgram, TheSheetOpenedFromTheContextMenuWaitsForInputInBothLanguages) {
    struct Case {
        const char* variant;       // the interface language chosen at an earlier start
        const char* selectionKey;  // the selection tool in the objects menu
        const char* contextKey;    // Properties in the frame's context menu
        const char* prefix;
    };
    for (const Case& c :
         {Case{"2", "S", "O", "text_frame_sheet_menu_en_"}, Case{"0", "A", "E", "text_frame_sheet_menu_de_"}}) {
        ProgramRun run;
        ChooseLanguage(run, c.variant);
        const bool english = c.variant[0] == '2';
        std::string script =
            "clock manual\nidle\ntap 14 133\nidle\ndown 100 150\nmove 200 180\nmove 300 210\n"
            "up 300 210\nidle\nkey Alt+O\nidle\nkey ";
        script += std::string(c.selectionKey) + "\nidle\nhold 200 140\nidle\nkey " + c.contextKey +
                  "\nidle\nshot size.png\nkey Ctrl+Tab\nidle\nshot distances.png\nkey Ctrl+Tab\nidle\n"
                  "shot options.png\nkey Ctrl+Tab\nidle\nshot borders.png\nkey Ctrl+Tab\nidle\nshot shading.png\n"
                  "key Ctrl+Tab\nidle\n";
        script += english ? "key Tab\nkey Tab\nkey Tab\ntext 3 in\nkey Enter\nidle\nshot wider.png\nkill\n"
                          : "key Esc\nidle\nkill\n";
        ASSERT_EQ(run.Run(script), 9) << c.prefix;
        KeepShots(run, c.prefix, {"size.png", "distances.png", "options.png", "borders.png", "shading.png"});
        if (english) {
            EXPECT_GT(MarkedPixels(run, "wider.png"), 20);
        }
    }
}

}  // namespace
