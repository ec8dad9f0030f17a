// The grid and guide-line sheet in the running program: opened by a double
// tap on the ruler of the selection tool, its guides show on the page, its
// grid step is kept, both go with one Undo, come back with Redo and are read
// back from the native file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program_run.h"
#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

// A double tap on the horizontal ruler of the selection tool.
const char kDoubleTapRuler[] = "tap 400 64\ntap 400 64\nidle\n";

// Where a guide 1 inch from the page's top and one 2 inches from its left
// edge are drawn (the reopened page stands lower: the text tool's strips).
constexpr RECT kHorizontalGuide = {300, 103, 600, 104}, kReopenedHorizontalGuide = {300, 130, 600, 131};
constexpr RECT kVerticalGuide = {169, 200, 170, 400};
// The grid page's horizontal step field.
constexpr RECT kStepField = {214, 203, 298, 219};

struct GuideLanguage {
    const char* variant;        // the interface language chosen at an earlier start
    const char* selectionTool;  // the keys that choose the selection tool
    const char* add;            // the Add button's key
    const char* lengths[3];     // 1 inch, 2 inches and half an inch in the language's unit
    const char* prefix;
};

TEST(GridGuidesProgram, GuidesAndGridStepShowUndoRedoAndSurviveTheNativeFile) {
    for (const GuideLanguage& l :
         {GuideLanguage{"2", "key Alt+O\nidle\nkey S\nidle\n", "Alt+A", {"1 in", "2 in", "0.5 in"}, "grid_guides_en_"},
          GuideLanguage{
              "0", "key Alt+O\nidle\nkey A\nidle\n", "Alt+H", {"1 Zoll", "2 Zoll", "0.5 Zoll"}, "grid_guides_de_"}}) {
        SCOPED_TRACE(l.prefix);
        ProgramRun run;
        ChooseLanguage(run, l.variant);
        const std::string add = std::string("key ") + l.add + "\nidle\n";
        const std::string script =
            std::string("clock manual\nidle\n") + l.selectionTool + kDoubleTapRuler + "shot guides.png\ntext " +
            l.lengths[0] + "\n" + add + "key Tab\nidle\ntext " + l.lengths[1] + "\n" + add +
            "shot added.png\nkey Ctrl+Tab\nidle\nshot grid.png\ntext " + l.lengths[2] +
            "\nidle\n"
            "shot step.png\nkey Enter\nidle\nshot after.png\nkey Ctrl+Z\nidle\n"
            "shot undone.png\n" +
            kDoubleTapRuler +
            "shot undone_grid.png\n"
            "key Esc\nidle\nkey Ctrl+Y\nidle\nshot redone.png\n" +
            kDoubleTapRuler + "shot redone_grid.png\nkey Esc\nidle\n" + SaveAsScript(run, "guides.qwd") + "kill\n";
        EXPECT_EQ(run.Run(script), 9);
        ASSERT_FALSE(run.folder().read("work/guides.qwd").empty());
        EXPECT_EQ(run.Run(std::string("clock manual\nidle\nshot reopened.png\n") + l.selectionTool + kDoubleTapRuler +
                              "shot reopened_guides.png\nkey Ctrl+Tab\nidle\nshot reopened_grid.png\nkill\n",
                          {"guides.qwd"}),
                  9);
        KeepShots(run, l.prefix,
                  {"guides.png", "added.png", "grid.png", "step.png", "after.png", "undone.png", "undone_grid.png",
                   "redone.png", "redone_grid.png", "reopened.png", "reopened_guides.png", "reopened_grid.png"});
        for (const char* shot : {"after.png", "redone.png"}) {
            EXPECT_GT(DarkPixels(run, shot, kHorizontalGuide), 250) << shot;
            EXPECT_GT(DarkPixels(run, shot, kVerticalGuide), 150) << shot;
        }
        EXPECT_EQ(DarkPixels(run, "undone.png", kHorizontalGuide), 0);
        EXPECT_EQ(DarkPixels(run, "undone.png", kVerticalGuide), 0);
        EXPECT_GT(DarkPixels(run, "reopened.png", kReopenedHorizontalGuide), 250);
        EXPECT_GT(DarkPixels(run, "reopened.png", kVerticalGuide), 150);
        // The step typed, gone with Undo, back with Redo and read back from the file.
        const std::vector<uint32_t> before = Area(run, "grid.png", kStepField);
        const std::vector<uint32_t> changed = Area(run, "redone_grid.png", kStepField);
        EXPECT_NE(changed, before);
        EXPECT_EQ(Area(run, "undone_grid.png", kStepField), before);
        EXPECT_EQ(Area(run, "reopened_grid.png", kStepField), changed);
    }
}

}  // namespace
