#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_run.h"
#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

const std::string kIdle = "idle\n";

// A pen drag from (x0, y0) to (x1, y1) in two steps.
std::string Drag(int x0, int y0, int x1, int y1) {
    const auto at = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
    return "down " + at(x0, y0) + "\nmove " + at((x0 + x1) / 2, (y0 + y1) / 2) + "\nmove " + at(x1, y1) + "\nup " +
           at(x1, y1) + "\n" + kIdle;
}

// Where the shapes are drawn on the first page, and the row of a rule on the first line.
const RECT kGroupArea = {290, 290, 570, 380};
const RECT kShapeArea = {290, 395, 410, 450};
const RECT kRuleRow = {60, 108, 600, 114};
// With the selection tool: the top edges of the group's shapes, and all the shapes.
const RECT kGroupRectangleTop = {310, 267, 410, 270};
const RECT kEllipseTop = {495, 266, 515, 271};
const RECT kShapesArea = {290, 260, 570, 440};
// The text tool's format strip shows the page this much lower.
RECT BelowFormatStrip(RECT r) { return RECT{r.left, r.top + 27, r.right, r.bottom + 27}; }

}  // namespace

// A group of a rectangle and an ellipse and a lone rectangle are drawn and
// copied while selected, and a new document replaces their document: the
// clipboard keeps them, and the selection tool pastes them into the new one
// where they stood, the group's members inside the group; the paste is
// undone and redone. Then a horizontal rule copied from the first document,
// opened again, goes into the new one, is undone and redone, and shapes and
// rule come back from the native file.
TEST(ObjectCopiesProgram, ShapesAGroupAndARuleAreCopiedIntoAnotherDocument) {
    ProgramRun run;
    run.folder().write("work/source.rtf", "{\\rtf1 Above\\par\\par Below\\par}");
    const std::string work = DevicePath(run.folder().host("work"));
    const auto saveAs = [&](const std::string& name) {
        return KeyScript("Alt+F") + KeyScript("A") + "text " + work + "\n" + KeyScript("Enter") + "text " + name +
               "\n" + KeyScript("Enter");
    };
    const auto open = [&](const std::string& name) {
        return "key Ctrl+O\n" + kIdle + "text " + work + "\n" + KeyScript("Enter") + "text " + name + "\n" +
               KeyScript("Enter");
    };
    std::string script = "clock manual\n" + kIdle;
    // The rule on the empty second line; the rectangle and the ellipse grouped.
    script += KeyScript("Down") + KeyScript("Alt+I") + KeyScript("Z");
    script += KeyScript("Alt+O") + KeyScript("R") + Drag(300, 300, 420, 370);
    script += KeyScript("Alt+O") + KeyScript("E") + Drag(450, 300, 560, 370);
    script += KeyScript("Alt+O") + KeyScript("S") +
              Drag(kGroupArea.left, kGroupArea.top, kGroupArea.right, kGroupArea.bottom) + KeyScript("Alt+O") +
              KeyScript("G");
    // The lone rectangle; both selected by a band and copied, the document
    // saved and a new one made while they are the view's objects.
    script += KeyScript("Alt+O") + KeyScript("R") + Drag(300, 400, 400, 440);
    script += Drag(kGroupArea.left, kGroupArea.top, kGroupArea.right, kShapeArea.bottom) + ShotScript("source") +
              KeyScript("Ctrl+C") + saveAs("source.qwd") + KeyScript("Ctrl+N") + KeyScript("Enter");
    // A tap beside the shapes leaves them unselected for the pictures.
    script += KeyScript("Alt+O") + KeyScript("S") + KeyScript("Ctrl+V") + ShotScript("shapes_selected") +
              "tap 150 200\n" + kIdle + ShotScript("shapes_pasted") + KeyScript("Ctrl+Z") +
              ShotScript("shapes_undone") + KeyScript("Ctrl+Y") + "tap 160 210\n" + kIdle +
              ShotScript("shapes_redone") + saveAs("copies.qwd");
    // The rule's line copied from the first document goes to the start of the new one.
    script +=
        open("source.qwd") + KeyScript("Ctrl+Home") + KeyScript("Down") + KeyScript("Shift+Down") + KeyScript("Ctrl+C");
    script += open("copies.qwd") + KeyScript("Ctrl+Home") + KeyScript("Ctrl+V") + ShotScript("rule_pasted") +
              KeyScript("Ctrl+Z") + ShotScript("rule_undone") + KeyScript("Ctrl+Y") + ShotScript("rule_redone") +
              KeyScript("Alt+F") + KeyScript("S") + "kill\n";
    EXPECT_EQ(run.Run(script, {"source.rtf"}), 9);
    EXPECT_EQ(run.Run("clock manual\n" + kIdle + ShotScript("reopened") + "kill\n", {"copies.qwd"}), 9);
    KeepShots(run, "object_copies_",
              {"source.png", "shapes_selected.png", "shapes_pasted.png", "shapes_undone.png", "shapes_redone.png",
               "rule_pasted.png", "rule_undone.png", "rule_redone.png", "reopened.png"});
    // Both shapes of the group and the lone rectangle were on the page, selected.
    EXPECT_GT(DarkPixels(run, "source.png", RECT{298, 300, 302, 336}), 20);
    EXPECT_GT(DarkPixels(run, "source.png", kEllipseTop), 5) << "the ellipse's top";
    EXPECT_GT(DarkPixels(run, "source.png", RECT{298, 396, 302, 432}), 20);
    // Pasted where they stood, the group's rectangle and ellipse inside the group.
    EXPECT_GT(DarkPixels(run, "shapes_pasted.png", kGroupRectangleTop), 80);
    EXPECT_GT(DarkPixels(run, "shapes_pasted.png", kEllipseTop), 10);
    EXPECT_GT(DarkPixels(run, "shapes_pasted.png", RECT{298, 400, 302, 432}), 20) << "the lone rectangle";
    EXPECT_LT(DarkPixels(run, "shapes_undone.png", kShapesArea), 5);
    EXPECT_EQ(Area(run, "shapes_redone.png", kShapesArea), Area(run, "shapes_pasted.png", kShapesArea));
    EXPECT_GT(DarkPixels(run, "rule_pasted.png", kRuleRow), 300);
    EXPECT_LT(DarkPixels(run, "rule_undone.png", kRuleRow), 20) << "at most the caret";
    EXPECT_EQ(Area(run, "rule_redone.png", kRuleRow), Area(run, "rule_pasted.png", kRuleRow));
    EXPECT_GT(DarkPixels(run, "reopened.png", kRuleRow), 300);
    EXPECT_GT(DarkPixels(run, "reopened.png", BelowFormatStrip(kGroupRectangleTop)), 80);
    EXPECT_GT(DarkPixels(run, "reopened.png", BelowFormatStrip(kEllipseTop)), 10);
}
