// The picture sheet in the running program: a picture drawn with the picture
// frame tool is widened and cropped in its sheet, the change is undone and
// redone, and the saved file keeps it; every page of the sheet in English
// and German.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_run.h"
#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"
#include "tests/support/file_images.h"

namespace {

// 40 x 20 pixels: the left half red, the right half blue.
std::string RedBlueBitmap() { return TwoColourBitmap(40, 20, 0xFF0000, 0x0000FF); }

// Objects > Picture Frame, a frame dragged from (200, 200) to (320, 280),
// and the picture chosen for it: 40 x 20 pixels fitted into it, 120 x 60.
std::string DrawPictureScript(const ProgramRun& run, const std::string& objectsKey) {
    return "key Alt+O\nidle\nkey " + objectsKey +
           "\nidle\ndown 200 200\nmove 260 240\nmove 320 280\nup 320 280\nidle\ntext " +
           run.folder().text("work/redblue.bmp") + "\nidle\nkey Enter\nidle\n";
}

// Red and blue pixels of an area of a screenshot.
int Coloured(const ProgramRun& run, const std::string& shot, const RECT& area, bool red) {
    int count = 0;
    for (uint32_t c : Area(run, shot, area)) {
        const uint32_t r = (c >> 16) & 0xFF, b = c & 0xFF;
        count += red ? (r > 200 && b < 60) : (b > 200 && r < 60);
    }
    return count;
}

// Where the picture's left part shows, and where only a wider one reaches.
const RECT kLeftPart = {206, 206, 250, 230};
const RECT kWiderPart = {340, 206, 380, 230};

TEST(PictureSheetProgram, APicturesSheetWidensAndCropsItWithUndoAndTheFileKeepsIt) {
    ProgramRun run;
    run.folder().write("work/redblue.bmp", RedBlueBitmap());
    // The size page: position x, y, then width; five fields on, the left crop.
    const std::string script = "clock manual\nidle\n" + DrawPictureScript(run, "M") +
                               "shot placed.png\nhold 250 230\nidle\nkey O\nidle\nshot opened.png\n"
                               "key Ctrl+Tab\nidle\nkey Ctrl+Tab\nidle\nkey Ctrl+Tab\nidle\nshot size.png\n"
                               "key Tab\nkey Tab\ntext 2 in\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\ntext 50\n"
                               "idle\nshot typed.png\nkey Enter\nidle\nshot changed.png\n"
                               "key Ctrl+Z\nidle\nshot undone.png\nkey Ctrl+Y\nidle\nshot redone.png\n" +
                               SaveAsScript(run, "picture.qwd") + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    ASSERT_FALSE(run.folder().read("work/picture.qwd").empty());
    EXPECT_EQ(run.Run("clock manual\nidle\nshot reopened.png\nkill\n", {"picture.qwd"}), 9);
    KeepShots(run, "picture_sheet_en_",
              {"placed.png", "opened.png", "size.png", "typed.png", "changed.png", "undone.png", "redone.png",
               "reopened.png"});
    EXPECT_GT(Coloured(run, "placed.png", kLeftPart, true), 500);
    EXPECT_EQ(Coloured(run, "placed.png", kWiderPart, false), 0);
    // Cropped by half and two inches wide: blue from the left edge on.
    for (const char* shot : {"changed.png", "redone.png", "reopened.png"}) {
        EXPECT_EQ(Coloured(run, shot, kLeftPart, true), 0) << shot;
        EXPECT_GT(Coloured(run, shot, kLeftPart, false), 500) << shot;
        EXPECT_GT(Coloured(run, shot, kWiderPart, false), 500) << shot;
    }
    EXPECT_GT(Coloured(run, "undone.png", kLeftPart, true), 500);
    EXPECT_EQ(Coloured(run, "undone.png", kWiderPart, false), 0);
}

TEST(PictureSheetProgram, EveryPageOfTheSheetInEnglishAndGerman) {
    struct Case {
        const char* variant;  // the interface language chosen at an earlier start
        const char* pictureKey;
        const char* contextKey;  // Properties in the context menu
        const char* prefix;
    };
    for (const Case& c : {Case{"2", "M", "O", "picture_sheet_en_"}, Case{"0", "B", "E", "picture_sheet_de_"}}) {
        ProgramRun run;
        ChooseLanguage(run, c.variant);
        run.folder().write("work/redblue.bmp", RedBlueBitmap());
        const std::string script = "clock manual\nidle\n" + DrawPictureScript(run, c.pictureKey) +
                                   "hold 250 230\nidle\nkey " + c.contextKey + "\nidle\nshot page1.png\n" +
                                   "key Ctrl+Tab\nidle\nshot page2.png\nkey Ctrl+Tab\nidle\nshot page3.png\n"
                                   "key Esc\nidle\nkill\n";
        EXPECT_EQ(run.Run(script), 9);
        KeepShots(run, c.prefix, {"page1.png", "page2.png", "page3.png"});
        // The sheet covers the picture on every page.
        for (const char* shot : {"page1.png", "page2.png", "page3.png"})
            EXPECT_EQ(Coloured(run, shot, kLeftPart, true), 0) << c.prefix << shot;
    }
}

}  // namespace
