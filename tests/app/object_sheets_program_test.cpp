// The property sheets of drawn objects in the running program: a rectangle's
// sheet opens from its context menu, a change made there shows on the page,
// is undone and redone, and comes back from the saved file.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_run.h"
#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

// Objects > Rectangle, dragged from (300, 290) to (420, 370).
const char kDrawRectangle[] =
    "key Alt+O\nidle\ntap 207 111\nidle\ndown 300 290\nmove 360 330\nmove 420 370\nup 420 370\nidle\n";

// The rectangle's right edge where a width of 2 inches puts it (96 pixels an inch).
const RECT kWiderEdge = {486, 300, 500, 360};

TEST(ObjectSheetsProgram, ARectanglesSheetWidensItWithUndoAndTheFileKeepsIt) {
    ProgramRun run;
    const std::string script =
        std::string("clock manual\nidle\n") + kDrawRectangle +
        "shot drawn.png\nhold 300 330\nidle\nshot menu.png\nkey O\nidle\nshot size.png\n"
        "key Ctrl+Tab\nidle\nshot general.png\nkey Ctrl+Tab\nidle\nkey Ctrl+Tab\nidle\nkey Ctrl+Tab\nidle\n"
        "key Tab\nkey Tab\ntext 2 in\nkey Enter\nidle\nshot wider.png\n"
        "key Ctrl+Z\nidle\nshot undone.png\nkey Ctrl+Y\nidle\nshot redone.png\n" +
        SaveAsScript(run, "sheet.qwd") + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    ASSERT_FALSE(run.folder().read("work/sheet.qwd").empty());
    EXPECT_EQ(run.Run("clock manual\nidle\nshot reopened.png\nkill\n", {"sheet.qwd"}), 9);
    KeepShots(
        run, "object_sheets_en_",
        {"drawn.png", "menu.png", "size.png", "general.png", "wider.png", "undone.png", "redone.png", "reopened.png"});
    EXPECT_EQ(DarkPixels(run, "drawn.png", kWiderEdge), 0);
    EXPECT_GT(DarkPixels(run, "wider.png", kWiderEdge), 20);
    EXPECT_EQ(DarkPixels(run, "undone.png", kWiderEdge), 0);
    EXPECT_GT(DarkPixels(run, "redone.png", kWiderEdge), 20);
    EXPECT_GT(DarkPixels(run, "reopened.png", kWiderEdge), 20);
}

// Every sheet of a drawn shape and line, opened from the object's context
// menu, page by page; the objects menu's keys draw them.
std::string EverySheetScript(const std::string& objects, const std::string& contextKey) {
    const std::string properties = "idle\nkey " + contextKey + "\nidle\n";
    return "clock manual\nidle\nkey " + objects +
           "\nidle\nkey R\nidle\ndown 100 200\nmove 150 230\nmove 200 260\nup 200 260\nidle\n" + "key " + objects +
           "\nidle\nkey E\nidle\ndown 260 200\nmove 300 230\nmove 360 260\nup 360 260\nidle\n" + "key " + objects +
           "\nidle\nkey L\nidle\ndown 420 200\nmove 480 230\nmove 540 260\nup 540 260\nidle\nshot drawn.png\n" +
           "hold 100 215\n" + properties + "shot rectangle_size.png\nkey Ctrl+Tab\nidle\nshot rectangle_general.png\n" +
           "key Ctrl+Tab\nidle\nshot rectangle_borders.png\nkey Ctrl+Tab\nidle\nshot rectangle_shading.png\nkey "
           "Esc\nidle\n" +
           "tap 261 230\nidle\nhold 261 230\n" + properties + "shot ellipse_size.png\nkey Esc\nidle\n" +
           "tap 480 230\nidle\nhold 480 230\n" + properties + "shot line.png\nkey Esc\nidle\n" + "kill\n";
}

TEST(ObjectSheetsProgram, TheShapeAndLineSheetsOpenFromTheContextMenuInEnglishAndGerman) {
    struct Case {
        const char* variant;  // the interface language chosen at an earlier start
        const char* objectsMenu;
        const char* contextKey;  // Properties in the context menu
        const char* prefix;
    };
    for (const Case& c : {Case{"2", "Alt+O", "O", "object_sheets_en_"}, Case{"0", "Alt+O", "E", "object_sheets_de_"}}) {
        ProgramRun run;
        ChooseLanguage(run, c.variant);
        EXPECT_EQ(run.Run(EverySheetScript(c.objectsMenu, c.contextKey)), 9);
        KeepShots(run, c.prefix,
                  {"drawn.png", "rectangle_size.png", "rectangle_general.png", "rectangle_borders.png",
                   "rectangle_shading.png", "ellipse_size.png", "line.png"});
        // The sheets' caption bars, where the page showed before.
        const RECT shapeCaption = {100, 102, 500, 106}, lineCaption = {100, 144, 500, 152};
        EXPECT_EQ(DarkPixels(run, "drawn.png", shapeCaption), 0);
        EXPECT_EQ(DarkPixels(run, "drawn.png", lineCaption), 0);
        for (const char* shot : {"rectangle_size.png", "rectangle_general.png", "rectangle_borders.png",
                                 "rectangle_shading.png", "ellipse_size.png"})
            EXPECT_GT(DarkPixels(run, shot, shapeCaption), 1500) << c.prefix << shot;
        EXPECT_GT(DarkPixels(run, "line.png", lineCaption), 3000) << c.prefix;
    }
}

}  // namespace

namespace {

// Line Style chosen from a line's context menu opens the line's own sheet.
TEST(ObjectSheetsProgram, LineStyleFromALinesContextMenuOpensItsSheet) {
    ProgramRun run;
    const std::string script =
        "clock manual\nidle\nkey Alt+O\nidle\nkey L\nidle\ndown 420 200\nmove 480 230\nmove 540 260\n"
        "up 540 260\nidle\nshot drawn.png\nhold 480 230\nidle\nkey L\nidle\nshot line_style.png\nkey Esc\nidle\nkill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "object_sheets_en_", {"line_style.png"});
    const RECT lineCaption = {100, 144, 500, 152};
    EXPECT_EQ(DarkPixels(run, "drawn.png", lineCaption), 0);
    EXPECT_GT(DarkPixels(run, "line_style.png", lineCaption), 3000);
}

}  // namespace

namespace {

// Two rectangles drawn, taken into a band of the selection tool (the
// drawing strips then stand in the formatting strip's place) and grouped.
const char kDrawGroup[] =
    "key Alt+O\nidle\ntap 207 111\nidle\ndown 100 220\nmove 150 250\nup 150 250\nidle\n"
    "key Alt+O\nidle\ntap 207 111\nidle\ndown 300 220\nmove 350 250\nup 350 250\nidle\n"
    "key Alt+O\nidle\ntap 218 31\nidle\ndown 80 170\nmove 300 250\nmove 400 260\nup 400 260\nidle\n"
    "key Alt+O\nidle\ntap 195 252\nidle\n";
const char kTapAside[] = "tap 600 420\nidle\n";

// Where the left rectangle's left edge stands once the group moved an inch
// to the right, and the icon of the text-flow choice on the second page.
// (In the reopened file the page stands lower: the text tool's strips.)
constexpr RECT kMovedEdge = {194, 196, 200, 220}, kReopenedEdge = {194, 223, 200, 247};
constexpr RECT kWrapIcon = {262, 220, 296, 256};

// The group sheet opens from Objects > Properties and from the group's
// context menu; its icon follows the text-flow choice; a position typed on
// it moves the whole group, which is undone, redone and kept by the file.
TEST(ObjectSheetsProgram, TheGroupSheetMovesTheGroupWithUndoAndTheFileKeepsIt) {
    ProgramRun run;
    const std::string script =
        std::string("clock manual\nidle\n") + kDrawGroup + kTapAside +
        "shot drawn.png\ntap 100 208\nidle\nkey Alt+O\nidle\nkey P\nidle\nshot size.png\n"
        "key Ctrl+Tab\nidle\nshot general.png\ntap 69 228\nidle\nshot over.png\nkey Esc\nidle\n" +
        kTapAside + "wait 1000\nhold 100 208\nidle\nshot menu.png\nkey O\nidle\n" +
        "shot from_menu.png\ntext 2.28 in\nkey Enter\nidle\n" + kTapAside + "shot moved.png\n" +
        UndoRedoSaveScript(run, "group.qwd", kTapAside) + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    ASSERT_FALSE(run.folder().read("work/group.qwd").empty());
    EXPECT_EQ(RunReopened(run, "group.qwd"), 9);
    KeepShots(run, "group_sheet_en_",
              {"drawn.png", "size.png", "general.png", "over.png", "menu.png", "from_menu.png", "moved.png",
               "undone.png", "redone.png", "reopened.png"});
    // The sheet's caption bar, from the command and from the menu.
    const RECT caption = {100, 146, 500, 156};
    EXPECT_EQ(DarkPixels(run, "drawn.png", caption), 0);
    EXPECT_GT(DarkPixels(run, "size.png", caption), 1500);
    EXPECT_GT(DarkPixels(run, "from_menu.png", caption), 1500);
    // The icon of "Around" gives way to that of "Over the group".
    EXPECT_GT(DarkPixels(run, "general.png", kWrapIcon), 20);
    EXPECT_GT(DarkPixels(run, "over.png", kWrapIcon), 20);
    EXPECT_NE(Area(run, "general.png", kWrapIcon), Area(run, "over.png", kWrapIcon));
    EXPECT_EQ(DarkPixels(run, "drawn.png", kMovedEdge), 0);
    EXPECT_GT(DarkPixels(run, "moved.png", kMovedEdge), 20);
    EXPECT_EQ(DarkPixels(run, "undone.png", kMovedEdge), 0);
    EXPECT_GT(DarkPixels(run, "redone.png", kMovedEdge), 20);
    EXPECT_GT(DarkPixels(run, "reopened.png", kReopenedEdge), 20);
}

}  // namespace

namespace {

// The sheets of an ellipse and a line, opened by Objects > Properties on the
// object just drawn: a field typed there changes the object on the page, the
// change is undone and redone, and the saved file keeps it.
TEST(ObjectSheetsProgram, TheEllipseAndLineSheetsChangeTheirObjectWithUndoAndTheFileKeepsIt) {
    struct Case {
        const char* name;
        const char* drawKey;  // the tool in the objects menu
        const char* edit;     // the keys on the sheet: the field and its new value
        RECT changed;         // where only the changed object draws (the reopened page may stand lower)
    };
    const Case cases[] = {
        // Two inches wide: the right edge moves out from 360 to 452.
        {"ellipse", "E", "key Tab\nkey Tab\ntext 2 in\n", {430, 205, 456, 290}},
        // The end point moved left to 2 inches: the line runs back from 260 to 169.
        {"line", "L", "key Tab\nkey Tab\ntext 2 in\n", {175, 225, 240, 300}},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        const std::string file = std::string(c.name) + ".qwd";
        const std::string script = std::string("clock manual\nidle\nkey Alt+O\nidle\nkey ") + c.drawKey +
                                   "\nidle\ndown 260 200\nmove 300 230\nmove 360 260\nup 360 260\nidle\n"
                                   "shot drawn.png\nkey Alt+O\nidle\nkey P\nidle\nshot sheet.png\n" +
                                   c.edit + "key Enter\nidle\nshot changed.png\n" +
                                   UndoRedoSaveScript(run, file.c_str()) + "kill\n";
        EXPECT_EQ(run.Run(script), 9) << c.name;
        ASSERT_FALSE(run.folder().read("work/" + file).empty()) << c.name;
        EXPECT_EQ(RunReopened(run, file.c_str()), 9) << c.name;
        KeepShots(run, std::string("object_sheets_") + c.name + "_",
                  {"drawn.png", "sheet.png", "changed.png", "undone.png", "redone.png", "reopened.png"});
        EXPECT_EQ(DarkPixels(run, "drawn.png", c.changed), 0) << c.name;
        EXPECT_GT(DarkPixels(run, "changed.png", c.changed), 10) << c.name;
        EXPECT_EQ(DarkPixels(run, "undone.png", c.changed), 0) << c.name;
        EXPECT_GT(DarkPixels(run, "redone.png", c.changed), 10) << c.name;
        EXPECT_GT(DarkPixels(run, "reopened.png", c.changed), 10) << c.name;
    }
}

}  // namespace
