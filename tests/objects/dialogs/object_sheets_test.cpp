// The property sheets of lines, rectangles, ellipses and groups, opened by
// the object-properties command on the current object: a confirmed sheet
// changes the object with one undo step, a cancelled or refused one leaves
// it as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/message_boxes.h"
#include "dialogs/tabbed_dialogs.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "editing/undo/undo_commands.h"
#include "formatdialogs/shading_page.h"
#include "layout/painter/view_painter.h"
#include "objects/dialogs/object_dialog.h"
#include "objects/dialogs/object_sheets.h"
#include "objects/interface/object_drags.h"
#include "objects/interface/object_groups.h"
#include "objects/interface/pen_tools/drawing_tools.h"
#include "objects/interface/pen_tools/picture_tool.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/interface/selection/object_selection.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/shape_objects.h"
#include "platform/drawing/drawing_context.h"
#include "resources/resource_ids.h"
#include "tests/support/dialog_host.h"
#include "tests/support/document_frame_fixture.h"
#include "tests/support/drawn_shapes.h"
#include "tests/support/program_resources.h"
#include "tests/support/sheet_driver.h"
#include "views/commands/command_table.h"
#include "views/input/pen_pointer.h"
#include "views/input/view_tools.h"
#include "views/rulers/guide_lists.h"
#include "views/window/view_context.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// Drives the property sheet as a user would: a shape is pulled on the page with a drawing tool,
// selected, and the properties command run on it while a callback types into the open sheet and
// closes it. The results are then read from the object, the document's modified flag and the undo
// list, since the command's own result is not passed back. Lengths on the page are in units of
// 1200 to the inch, so a field showing 2.54 cm stands for 1200. The callback has to end each
// dialog it opens, or the command would not return to the test.
class ObjectSheets : public DocumentFrameTest, public SheetDriver {
protected:
    // Runs once for the suite, so the tests share the opened resources and the dialog preparation;
    // what belongs to a single test is set in SetUp.
    static void SetUpTestSuite() {
        OpenProgramResources();
        PrepareDialogTests();
        SetUpSuite();
    }
    void SetUp() override {
        DocumentFrameTest::SetUp();
        // With snapping on, a pulled corner could move to a grid point, and the exact positions
        // expected below, such as 1200 from the page's edge, would not hold.
        document->fileSettings.snapToGrid = 0;
        SetViewTool(view, kToolObjects, 0);
        const PageRecord& page = document->mainFlow->pageRecords[0];
        // The page's corner is added to positions given relative to the page, because objects
        // store their coordinates in the same space as the page rectangle.
        left = page.rect[0];
        top = page.rect[1];
    }
    // A shape pulled from (dx, dy) to (dx + w, dy + h) from the page's corner.
    DocObject* Make(int tool, int32_t dx, int32_t dy, int32_t w = 1200, int32_t h = 600) {
        // The check below is an EXPECT because an ASSERT cannot be used in a function that returns
        // a value; a null shape is therefore reported but still handed to the caller.
        DocObject* shape = PullShape(document, view, tool, left + dx, top + dy, w, h);
        EXPECT_NE(shape, nullptr);
        return shape;
    }
    // With extend 0 the object replaces the selection, and null leaves nothing selected; with
    // extend 1 it joins the objects already selected and becomes the current one.
    void Select(DocObject* object, int extend = 0) { SelectViewObject(view, object, extend); }

    // Runs the properties command on the current object; inside gets the
    // sheet and must end it. The command's sheet result is not returned, so
    // the caller reads the object.
    void RunSheet(const std::function<void(HWND)>& inside) {
        // The command stays inside its dialog loop until the sheet closes, so the callback runs in
        // the middle of this call and its captures by reference are still alive.
        WhileDialogRuns(inside, [&] { ObjectPropertiesCommand(document, view); });
        Drain();
    }

    int32_t left = 0, top = 0;
};

// The fields show centimetres, the user's unit here; the tests type inches.
TEST_F(ObjectSheets, APositionAndSizeTypedIntoTheRectangleSheetMoveItWithOneUndoStep) {
    auto* shape = static_cast<ShapeObject*>(Make(kToolRectangle, 1200, 1200));
    Select(shape);
    const int16_t* m = shape->margins;
    // Plain copies of the numbers, because the sheet changes the object in place and undo is later
    // checked against these values.
    const int32_t x = shape->x, w = shape->width, h = shape->height;
    // The stored x is the left edge of the box including its margin; adding the left margin gives
    // the drawn edge, one inch from the page's.
    EXPECT_EQ(x + m[0] - left, 1200);
    RunSheet([&](HWND sheet) {
        EXPECT_EQ(Text(sheet, 10), "2.54 cm");
        SetText(sheet, 10, "2 in");
        SetText(sheet, 11, "3 in");
        SetText(sheet, 12, "1.5 in");
        Ok();
    });
    // The field holds the position of the drawn edge, so 2 in gives 2400 from the page's corner
    // and the box starts one margin further left.
    EXPECT_EQ(shape->x, left + 2400 - m[0]);
    EXPECT_EQ(shape->y, top + 3600 - m[1]);
    // 1.5 in is 1800 units of drawn width, and the box adds the left and right margins to it.
    EXPECT_EQ(shape->width, 1800 + m[0] + m[2]);
    EXPECT_EQ(shape->height, h);
    EXPECT_EQ(document->modified, 1);
    // An argument of 1 undoes and 0 redoes. One undo must bring back both position and width,
    // which shows that the three typed fields share one step.
    UndoRedoCommand(view, 1);
    // The object is looked up again after undo instead of trusting the old pointer, with the list
    // as fallback when nothing is current.
    shape = static_cast<ShapeObject*>(view->currentObject ? view->currentObject : document->objectList[0]);
    EXPECT_EQ(shape->x, x);
    EXPECT_EQ(shape->width, w);
    UndoRedoCommand(view, 0);
    shape = static_cast<ShapeObject*>(document->objectList[0]);
    EXPECT_EQ(shape->x, left + 2400 - m[0]);
}

TEST_F(ObjectSheets, CancelAndARefusedOkLeaveTheShapeAsItWas) {
    auto* shape = static_cast<ShapeObject*>(Make(kToolEllipse, 1200, 1200));
    Select(shape);
    // Cleared after the shape is made, so a set flag at the end can come only from one of the two
    // sheet runs.
    document->modified = 0;
    const int count = document->objectCount;
    // A copy of the whole object, so the byte comparison also catches changes in fields that the
    // sheet does not show.
    ShapeObject before = *shape;
    const int boxes = LastMessageBox()->count;
    RunSheet([&](HWND sheet) {
        // 8 in is 9600 units, and the ellipse's 1200 more reach 10800, past the page width of
        // 10200.
        SetText(sheet, 10, "8 in");  // on the 8.5-inch page, but its width is not
        Ok();
        // The refusal opens a message box on top of the sheet, so two cancels are needed: the
        // first closes the message, the second the sheet.
        Cancel();  // the message
        Cancel();
    });
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
    EXPECT_NE(std::string(LastMessageBox()->text).find("does not fit"), std::string::npos);
    EXPECT_EQ(std::memcmp(&before, shape, sizeof before), 0);
    RunSheet([&](HWND sheet) {
        SetText(sheet, 12, "3 in");
        Cancel();
    });
    EXPECT_EQ(std::memcmp(&before, shape, sizeof before), 0);
    EXPECT_EQ(document->modified, 0);
    // Had either run recorded a step, this undo would take that one back and the ellipse would
    // still be in the list.
    UndoRedoCommand(view, 1);
    EXPECT_EQ(document->objectCount, count - 1) << "the step on top still makes the ellipse";
}

// A double tap with the object tool on the selected object opens its sheet;
// one beside it opens nothing and leaves the selection; in form mode the
// command opens none.
TEST_F(ObjectSheets, ADoubleTapOnTheObjectOpensTheSheetOutsideFormMode) {
    Select(Make(kToolRectangle, 1200, 1200));
    // The rectangle's middle and a point well beside it, in the window.
    ASSERT_NE(AcquireViewDC(view), nullptr);
    // The conversions below depend on the transform set here, so it must come before them and
    // while the view's context is held.
    SetFrameTransform(document->mainFlow, view, 0, view->context);
    // The rectangle starts at 1200, 1200 and measures 1200 by 600, so its middle is 1200 + 600 =
    // 1800 across and 1200 + 300 = 1500 down.
    const LPARAM on =
        MAKELPARAM(LogicalToDeviceX(view->context, left + 1800), LogicalToDeviceY(view->context, top + 1500));
    const LPARAM beside =
        MAKELPARAM(LogicalToDeviceX(view->context, left + 6000), LogicalToDeviceY(view->context, top + 6000));
    ReleaseViewDC(view);
    struct Case {
        LPARAM point;
        bool formMode;
        int opened;
    } cases[] = {{on, false, 1}, {beside, false, 0}, {on, true, 0}};
    // The order matters: the miss comes after the hit and relies on the object still being
    // selected, and form mode comes last because its flag is cleared only after the loop.
    for (const Case& c : cases) {
        if (c.formMode) document->options |= kDocFormMode;
        int opened = 0;
        // When no dialog opens the first callback is not run, so the counter stays at 0.
        WhileDialogRuns(
            [&](HWND) {
                ++opened;
                Cancel();
            },
            [&] {
                PenDoubleClick(view, 0, c.point);
                // Form mode has to hold back the command itself as well as the double tap, so both
                // are tried within one run.
                if (c.formMode) ObjectPropertiesCommand(document, view);
            });
        Drain();
        EXPECT_EQ(opened, c.opened) << c.formMode;
        EXPECT_NE(view->currentObject, nullptr);
    }
    document->options &= ~kDocFormMode;
}

// The command is there while any object is selected; of several, the current
// one (the last chosen) shows its sheet.
TEST_F(ObjectSheets, WithSeveralObjectsSelectedTheCommandOpensTheCurrentObjectsSheet) {
    DocObject* first = Make(kToolRectangle, 1200, 1200);
    DocObject* second = Make(kToolEllipse, 4800, 1200);
    // The cases build on one another: the third extends the selection left by the second, and the
    // two objects it leaves selected are the ones the sheet is then opened on.
    const struct {
        const char* what;
        std::function<void()> select;
        int enabled;
    } cases[] = {
        {"nothing selected", [&] { Select(nullptr); }, 0},
        {"one object", [&] { Select(first); }, 1},
        {"two objects", [&] { Select(second, 1); }, 1},
    };
    for (const auto& c : cases) {
        c.select();
        EXPECT_EQ(IsCommandIdEnabled(view, kCommandObjectProperties), c.enabled) << c.what;
    }
    ASSERT_EQ(view->selectedObjectCount, 2);
    ASSERT_EQ(view->currentObject, second);
    // Both widths are kept, to show that the typed width reaches the current object and does not
    // spread to the other selected one.
    const int32_t firstWidth = first->width, secondWidth = second->width;
    RunSheet([&](HWND sheet) {
        SetText(sheet, 12, "2 in");
        Ok();
    });
    EXPECT_NE(second->width, secondWidth);
    EXPECT_EQ(first->width, firstWidth);
}

// Without a current object, after a press on a guide line, the command
// opens the grid and guide-line sheet.
TEST_F(ObjectSheets, AfterAPressOnAGuideTheCommandOpensTheGuidesSheet) {
    // The guide lies 2400 units below the page's top, which is where the first of the two presses
    // lands.
    ASSERT_EQ(AddHorizontalGuide(document, 0, 2400), 1);
    for (int32_t y : {top + 2400, top + 4800}) {  // on the guide, then away from it
        ThePointerState().dragState = kDragText;
        HandleObjectMouseDown(view, left + 3000, y, 0, 0);
        // Released at the point where it was pressed, so the guide is not moved and the press
        // alone decides what the command opens.
        FinishObjectDrag(view, left + 3000, y, 0, 0);
        ThePointerState().dragState = kDragNone;
        ASSERT_EQ(view->currentObject, nullptr);
        int guidesPage = 0;
        WhileDialogRuns(
            [&](HWND sheet) {
                // Three outcomes are told apart: 1 for the guide-line page, -1 for some other
                // sheet, and 0, the starting value, when no dialog opened. The press away from the
                // guide must give 0.
                guidesPage = GetTabDialogData(sheet)->pages[0].tableId == kDialogGuideLines ? 1 : -1;
                Cancel();
            },
            [&] { ObjectPropertiesCommand(document, view); });
        Drain();
        EXPECT_EQ(guidesPage, y == top + 2400 ? 1 : 0) << y;
    }
}

TEST_F(ObjectSheets, TheRoundedCornersBoxAndTheEqualSidesButtonSetTheirFields) {
    auto* shape = static_cast<ShapeObject*>(Make(kToolRectangle, 1200, 1200, 1200, 600));
    // Just one of the two corner sizes is set, to show that either one alone is enough to tick the
    // box.
    shape->cornerWidth = 0;
    shape->cornerHeight = 120;
    Select(shape);
    RunSheet([&](HWND sheet) {
        EXPECT_EQ(Checked(sheet, 25), 1) << "one corner size rounds";
        Tick(sheet, 25, 0);  // a rounded rectangle loses its corners
        EXPECT_EQ(Text(sheet, 26), "0 cm");
        EXPECT_EQ(Text(sheet, 27), "0 cm");
        // A quarter inch is 300 units or 0.635 cm, which the field rounds to 0.64.
        Tick(sheet, 25, 1);  // a square one gets quarter-inch corners
        EXPECT_EQ(Text(sheet, 26), "0.64 cm");
        EXPECT_EQ(Checked(sheet, 18), 0);
        // Item 18 is unticked while the sides are 1200 and 600 and becomes ticked once the button
        // has made them equal.
        Click(sheet, 21);  // the height becomes the width
        EXPECT_EQ(Text(sheet, 13), "2.54 cm");
        EXPECT_EQ(Checked(sheet, 18), 1);
        Ok();
    });
    EXPECT_EQ(shape->cornerWidth, 300);
    EXPECT_EQ(shape->cornerHeight, 300);
    // The margins are taken off because the equal sides are those of the drawn rectangle, not of
    // the box around it.
    EXPECT_EQ(shape->height - shape->margins[1] - shape->margins[3], 1200);
}

TEST_F(ObjectSheets, TheGeneralPageSetsTheFlagsTheModeAndAFullLengthName) {
    DocObject* other = Make(kToolRectangle, 4000, 1200);
    auto* shape = static_cast<ShapeObject*>(Make(kToolRectangle, 1200, 1200));
    Select(shape);
    // 33 characters must come back whole; a shorter limit anywhere between field and object would
    // cut the name and fail the comparison.
    const std::string full(33, 'n');
    RunSheet([&](HWND sheet) {
        ShowPage(sheet, 1);
        SetText(sheet, 13, other->name);  // taken: refused, the sheet stays
        Ok();
        Cancel();  // the message
        Cancel();
    });
    EXPECT_NE(std::string(LastMessageBox()->text).find("already used"), std::string::npos);
    EXPECT_NE(std::string(shape->name), other->name);
    RunSheet([&](HWND sheet) {
        ShowPage(sheet, 1);
        SetText(sheet, 13, full.c_str());
        Tick(sheet, 10, 1);                          // hidden
        Tick(sheet, 12, 0);                          // out of the stepping order
        CheckRadioInRange(Page(sheet), 18, 20, 19);  // above and below
        Click(sheet, 19);
        Ok();
    });
    EXPECT_EQ(std::string(shape->name), full);
    // The locked flag is part of the mask although the test does not touch it, so setting it by
    // mistake would show. The stepping flag is the reverse of its box: unticking the box sets it.
    EXPECT_EQ(shape->displayFlags & (kObjectHidden | kObjectLocked | kObjectNotCycled),
              kObjectHidden | kObjectNotCycled);
    EXPECT_EQ(shape->flags & kObjectWrapMask, kWrapAboveAndBelow);
}

TEST_F(ObjectSheets, TheShadingPageFillsTheShapeOnlyWhenConfirmed) {
    auto* shape = static_cast<ShapeObject*>(Make(kToolEllipse, 1200, 1200));
    Select(shape);
    const Shading before = shape->fill;
    // The cancelled run comes first, while the fill is still untouched; after a confirmed one it
    // could not be compared with the original.
    for (bool confirm : {false, true}) {
        RunSheet([&](HWND sheet) {
            ShowPage(sheet, 3);
            // The swatches count from 0, so an offset of 4 is the fifth of nine, and it gives 50
            // percent.
            Click(sheet, kShadingFirstPercentSwatch + 4);  // half of the nine steps
            confirm ? Ok() : Cancel();
        });
        if (!confirm) {
            EXPECT_EQ(std::memcmp(&before, &shape->fill, sizeof before), 0);
        }
    }
    EXPECT_EQ(shape->fill.pattern, 1) << "a percentage shade";
    EXPECT_EQ(shape->fill.percent, 50);
}

TEST_F(ObjectSheets, TheShapeSheetOpensOnThePageItWasLastConfirmedOn) {
    DocObject* shape = Make(kToolRectangle, 1200, 1200);
    Select(shape);
    int shown = -1;
    RunSheet([&](HWND sheet) {
        ShowPage(sheet, 1);
        Ok();
    });
    // This run opens on page 1, moves to page 0 and is cancelled; the third run must open on page
    // 1 again, as only a confirmed sheet stores its page.
    RunSheet([&](HWND sheet) {
        shown = GetTabDialogData(sheet)->currentPage;
        ShowPage(sheet, 0);
        Cancel();
    });
    EXPECT_EQ(shown, 1);
    RunSheet([&](HWND sheet) {
        shown = GetTabDialogData(sheet)->currentPage;
        // Confirming on page 0 makes that the remembered page when the test ends.
        ShowPage(sheet, 0);
        Ok();
    });
    EXPECT_EQ(shown, 1) << "a cancelled run keeps the page";
}

TEST_F(ObjectSheets, TheLineSheetMovesTheEndPointsAndKeepsTheLinesDirection) {
    auto* line = static_cast<LineObject*>(Make(kToolLine, 1200, 1200));
    // Start x and y, then end x and y: the line runs from the lower right to the upper left, the
    // reverse of the way it was pulled.
    const int32_t upLeft[4] = {3600, 2400, 1200, 1200};
    NormaliseLineObject(line, upLeft);
    Select(line);
    int32_t before[4], after[4];
    LineObjectEndpoints(line, before);
    // Confirmed without typing: turning the stored points into centimetres and back must not shift
    // them by rounding.
    RunSheet([&](HWND) { Ok(); });
    LineObjectEndpoints(line, after);
    EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);
    RunSheet([&](HWND sheet) {
        SetText(sheet, 12, "4 in");
        SetText(sheet, 15, "2 pt");
        Ok();
    });
    LineObjectEndpoints(line, after);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[2], 4800);
    // 2 pt is 2/72 of an inch, 1200 × 2 / 72 = 33.3 units, stored as 33.
    EXPECT_EQ(line->lineWidth, 33);
    EXPECT_TRUE(line->flags & kLineFlipped) << "still from the bottom up";
    UndoRedoCommand(view, 1);
    line = static_cast<LineObject*>(document->objectList[document->objectCount - 1]);
    LineObjectEndpoints(line, after);
    EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);
}

TEST_F(ObjectSheets, ALineWithoutAWidthShowsTheFieldEmpty) {
    auto* line = static_cast<LineObject*>(Make(kToolLine, 1200, 1200));
    // As a signed 16-bit number this is -32768, the value that marks a line without a width.
    line->lineWidth = static_cast<int16_t>(0x8000);
    Select(line);
    // Starts as something other than the expected empty text, so a sheet that never opened fails
    // the test.
    std::string shown = "?";
    RunSheet([&](HWND sheet) {
        shown = Text(sheet, 15);
        Cancel();
    });
    EXPECT_EQ(shown, "");
}

TEST_F(ObjectSheets, MovingAGroupMovesItsMembersAndAMarginAloneDoesNot) {
    DocObject* a = Make(kToolRectangle, 1200, 1200);
    DocObject* b = Make(kToolEllipse, 3600, 1200);
    Select(a);
    Select(b, 1);
    ASSERT_EQ(GroupOrUngroupCommand(view), 1);
    auto* group = static_cast<GroupObject*>(view->currentObject);
    const int32_t ax = a->x, bx = b->x;
    // How far the group has to travel for its content edge to reach 4 in, or 4800 units. It is
    // worked out from the group's own position, and both members must move by this same amount.
    const int32_t dx = 4800 - (group->x + group->margins[0]);  // not relative to the page
    RunSheet([&](HWND sheet) {
        SetText(sheet, 10, "4 in");
        Ok();
    });
    EXPECT_EQ(a->x, ax + dx);
    EXPECT_EQ(b->x, bx + dx);
    EXPECT_EQ(a->page, group->page);
    // Taken before the second run, because that run changes both numbers it is made of while their
    // sum has to stay the same.
    const int32_t content = group->x + group->margins[0];
    RunSheet([&](HWND sheet) {
        SetText(sheet, 14, "1 in");
        Ok();
    });
    EXPECT_EQ(group->margins[0], 1200);
    // A margin of 1 in pushes the box's left edge out to 1200 units left of the unchanged content.
    EXPECT_EQ(group->x, content - 1200) << "the box grows around the content";
    EXPECT_EQ(a->x, ax + dx) << "the members stay";
}

}  // namespace
