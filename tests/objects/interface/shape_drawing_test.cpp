// The drawing tools' band: snapped, held on its page, square or at 45 degrees
// with Shift; the shape it makes, with undo; nothing for a band too small or
// a press beside the page.
#include <gtest/gtest.h>

#include <utility>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/text_frames.h"
#include "editing/objects/frame_insertion.h"
#include "editing/undo/undo_commands.h"
#include "objects/interface/pen_tools/drawing_tools.h"
#include "objects/interface/pen_tools/picture_tool.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/shape_objects.h"
#include "tests/objects/interface/object_tool_fixture.h"
#include "tests/support/drawn_shapes.h"
#include "views/input/pen_pointer.h"
#include "views/input/view_tools.h"

namespace {

// The same bit as MK_SHIFT in a Windows mouse message; Pull passes it on as the keys held while
// the pen moves.
constexpr uint32_t kShiftDown = 0x0004;

class ShapeDrawing : public ObjectToolTest {
protected:
    void SetUp() override {
        ObjectToolTest::SetUp();
        // A copy of the first page's record: the tests measure presses and expected edges from its
        // rect.
        page = document->mainFlow->pageRecords[0];
    }
    // Pulls a band with the tool from (x, y) by (dx, dy); the pen's keys on the way.
    void Pull(int tool, int32_t x, int32_t y, int32_t dx, int32_t dy, uint32_t keys = 0) {
        SetViewTool(view, tool, 0);
        // The finished band stays in TheDraggedFrame(), where a test can read it or let Made turn
        // it into an object.
        PullBand(document, view, tool, x, y, dx, dy, keys);
    }
    // Needs a band left by Pull. Returns how many objects were added, so 0 means the band was
    // refused.
    int Made(int tool, int mirrored = 0, int flipped = 0) {
        const int before = document->objectCount;
        CreateShapeByTool(document, view, tool, mirrored, flipped);
        return document->objectCount - before;
    }
    PageRecord page{};
};

}  // namespace

// One long side is enough: a band of 10 by 10 makes nothing, one of 10 by 100 makes a rectangle.
TEST_F(ShapeDrawing, OneSideOfTwelveUnitsMakesAShapeAndUndoTakesItAway) {
    const int32_t x = page.rect[0] + 2400, y = page.rect[1] + 2400;
    Pull(kToolRectangle, x, y, 10, 10);
    EXPECT_EQ(Made(kToolRectangle), 0);
    Pull(kToolRectangle, x, y, 10, 100);
    ASSERT_EQ(Made(kToolRectangle), 1);
    auto* shape = static_cast<ShapeObject*>(document->objectList[document->objectCount - 1]);
    // The object's box includes its margins, so x lies 120 units left of the press and the height
    // is 100 plus the top and bottom margins.
    EXPECT_EQ(shape->x + shape->margins[0], x);
    EXPECT_EQ(shape->height - shape->margins[1] - shape->margins[3], 100);
    EXPECT_EQ(shape->margins[0], 120);
    const int count = document->objectCount;
    // The second argument 1 undoes and 0 does it again.
    UndoRedoCommand(view, 1);
    EXPECT_EQ(document->objectCount, count - 1);
    UndoRedoCommand(view, 0);
    EXPECT_EQ(document->objectCount, count);
}

TEST_F(ShapeDrawing, ShiftPullsASquareTowardThePenAndTheCornerStaysOnThePage) {
    const int32_t x = page.rect[0] + 3000, y = page.rect[1] + 3000;
    // With Shift the longer pull gives the side and each direction keeps its sign: -900 by -400
    // becomes -900 by -900.
    Pull(kToolRectangle, x, y, -900, -400, kShiftDown);
    const DraggedFrame* band = TheDraggedFrame();
    EXPECT_EQ(band->rect[2], x - 900);
    EXPECT_EQ(band->rect[3], y - 900) << "a square above the press";
    // 300 over 1000 is about 17 degrees, nearer to level than to 45, so the end returns to the
    // height of the press.
    Pull(kToolLine, x, y, 1000, 300, kShiftDown);
    EXPECT_EQ(band->rect[3], y) << "a line at 17 degrees goes level";
    // Pulled without Shift far past the page, the free corner stops at the page's right and bottom
    // edges.
    Pull(kToolEllipse, x, y, 100000, 100000);
    EXPECT_EQ(band->rect[2], page.rect[2]);
    EXPECT_EQ(band->rect[3], page.rect[3]);
}

TEST_F(ShapeDrawing, ALinePulledUpToTheLeftRunsFromThePressToTheRelease) {
    const int32_t x = page.rect[0] + 3000, y = page.rect[1] + 3000;
    Pull(kToolLine, x, y, -1200, -600);
    // The release normalises the band, as the pen's routing does.
    DraggedFrame* band = TheDraggedFrame();
    // The press was at the right and bottom, so swapping puts the smaller coordinates first. That
    // loses the direction, which the two 1s given to Made bring back as the mirrored and flipped
    // flags.
    std::swap(band->rect[0], band->rect[2]);
    std::swap(band->rect[1], band->rect[3]);
    ASSERT_EQ(Made(kToolLine, 1, 1), 1);
    auto* line = static_cast<LineObject*>(document->objectList[document->objectCount - 1]);
    EXPECT_EQ(line->flags & (kLineMirrored | kLineFlipped), kLineMirrored | kLineFlipped);
    const int32_t w = DefaultObjectLine()->width;
    EXPECT_EQ(w, 17);
    // Half of 17 is 8 in whole numbers: the box starts at x - 1208 and is 1217 wide.
    EXPECT_EQ(line->x, x - 1200 - w / 2) << "the box grows by half the line's width";
    EXPECT_EQ(line->width, 1200 + w);
    int32_t ends[4];
    LineObjectEndpoints(line, ends);
    EXPECT_EQ(ends[0], x);
    EXPECT_EQ(ends[1], y);
    EXPECT_EQ(ends[2], x - 1200);
    EXPECT_EQ(ends[3], y - 600);
    EXPECT_EQ(view->currentObject, line) << "selected alone";
    EXPECT_EQ(view->selectedObjectCount, 1);
}

TEST_F(ShapeDrawing, APressBesideThePageDropsTheToolBackToTheObjectTool) {
    SetViewTool(view, kToolObjects, 0);
    SetViewTool(view, kToolEllipse, 0);
    // Set to a drag beforehand, so that kDragNone at the end can only come from the refused press.
    ThePointerState().dragState = kDragText;
    StartInsertDrag(document, view, 0, 0, page.rect[2] + 10, page.rect[1] + 100, 0);
    EXPECT_EQ(view->tool, kToolObjects);
    EXPECT_EQ(ThePointerState().dragState, kDragNone);
}
