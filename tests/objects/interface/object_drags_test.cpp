// Drags of the object tool: moving the selection, resizing by the handles of
// the content and of the margins, rubber bands, the pen's minimum travel,
// kept proportions and lines held at 45 degrees, each with undo.
#include <gtest/gtest.h>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/text_frames.h"
#include "editing/objects/text_frames.h"
#include "editing/undo/undo_commands.h"
#include "objects/interface/object_drag_state.h"
#include "objects/interface/object_drags.h"
#include "objects/interface/object_hits.h"
#include "objects/interface/pen_tools/drawing_tools.h"
#include "objects/interface/pen_tools/picture_tool.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/interface/selection/object_selection.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/shape_objects.h"
#include "tests/objects/interface/object_tool_fixture.h"
#include "tests/support/drawn_shapes.h"
#include "views/input/pen_pointer.h"
#include "views/input/view_tools.h"

// Tests the angle rule on bare offsets, then whole drags with the object tool on a laid-out page.
// The fixture's Drag plays press, moves and lift through the tool's handlers, which pass the drag
// along in the shared pointer state. Each dragging test makes its objects, selects or deselects
// them, notes their places, drags and compares. Where a drag is undone, the objects are read from
// the document's list again instead of through the old pointers.
TEST(ObjectDrags, LinesWithinAbout31DegreesOfAnAxisFollowItOthersGoDiagonal) {
    struct Case {
        int32_t x, y, expectedX, expectedY;
    } cases[] = {
        {1000, 364, 1000, 0},     // 20 degrees
        {1000, 839, 1000, 1000},  // 40 degrees
        {-1000, 600, -1000, 0},   // 31 degrees: ratio 60
        {-1000, 610, -1000, 1000}, {300, -1000, 0, -1000}, {700, -1000, 1000, -1000}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        int32_t x = c.x, y = c.y;
        // The offsets are changed in place, hence the copies. A shorter side of 60 percent or less
        // of the longer becomes 0, so (-1000, 600) gives (-1000, 0). At 61 percent it grows to the
        // longer one, each side keeping its sign: (700, -1000) gives (1000, -1000).
        ConstrainTo45Degrees(&x, &y);
        EXPECT_EQ(x, c.expectedX);
        EXPECT_EQ(y, c.expectedY);
    }
}

namespace {

// The bit that Windows mouse messages carry in their key state while Shift is held.
constexpr uint32_t kShift = 0x0004;

class ObjectDragging : public ObjectToolTest {
protected:
    void SetUp() override {
        ObjectToolTest::SetUp();
        SetViewTool(view, kToolObjects, 0);
        const PageRecord& page = document->mainFlow->pageRecords[0];
        // The page's corner plus its insets is the corner of the text, from which MakeShape
        // counts.
        left = page.rect[0] + page.insets[0];
        top = page.rect[1] + page.insets[1];
    }
    void TearDown() override {
        // The pointer state is shared beyond this view, so a test that stops early must not leave
        // a drag behind for the next one.
        ThePointerState().dragState = kDragNone;
        ObjectToolTest::TearDown();
    }
    // A shape of the tool whose content is 1200 units square at (dx, dy) from the text's corner.
    DocObject* MakeShape(int tool, int32_t dx, int32_t dy = 1200) {
        DocObject* shape = PullShape(document, view, tool, left + dx, top + dy, 1200, 1200);
        EXPECT_NE(shape, nullptr);
        return shape;
    }
    // The pen pressed at (x, y), moved to (x + dx, y + dy) in steps and lifted there.
    void Drag(int32_t x, int32_t y, int32_t dx, int32_t dy, uint32_t keys = 0) {
        // Starts from another state than an object drag, so the lift below is only played if the
        // press or a move has really begun one.
        ThePointerState().dragState = kDragText;
        HandleObjectMouseDown(view, x, y, 0, keys);
        // Multiplying before dividing makes the last step land exactly on the target: a dx of 10
        // gives 2, 5, 7 and 10.
        for (int step = 1; step <= 4; ++step) DragObjectMove(view, x + dx * step / 4, y + dy * step / 4, 0, keys);
        if (ThePointerState().dragState == kDragObjectMove) FinishObjectDrag(view, x + dx, y + dy, 0, keys);
        ThePointerState().dragState = kDragNone;
    }
    static RECT Content(const DocObject* o) {
        // Objects without margins give NULL, which counts as four zeros, so their content is the
        // whole box. The cast is there only because the function takes a pointer to a changeable
        // object.
        const int16_t* m = ObjectMargins(const_cast<DocObject*>(o));
        const int16_t none[4] = {0, 0, 0, 0};
        if (!m) m = none;
        return RECT{o->x + m[0], o->y + m[1], o->x + o->width - m[2], o->y + o->height - m[3]};
    }
    int32_t left = 0, top = 0;
};

}  // namespace

TEST_F(ObjectDragging, ABodyDragMovesTheSelectionWithUndoAndATinyOneNothing) {
    DocObject* a = MakeShape(kToolRectangle, 0);
    DocObject* b = MakeShape(kToolEllipse, 3000);
    DocObject* locked = MakeShape(kToolRectangle, 6000);
    // A locked object can still be selected; the lock only keeps it from moving along with the
    // others.
    locked->displayFlags |= kObjectLocked;
    SelectViewObject(view, a, 0);
    // The last argument 1 adds to the selection, while 0 starts a new one.
    SelectViewObject(view, b, 1);
    SelectViewObject(view, locked, 1);
    const int32_t ax = a->x, bx = b->x, lx = locked->x, ay = a->y;
    // Three screen pixels in document units, so the travel stays tiny at any zoom.
    const int32_t tiny = ViewPixelsX(view, 3);
    Drag(a->x + 600, a->y + 600, tiny, tiny);
    EXPECT_EQ(a->x, ax) << "under the minimum travel nothing moves";
    // The press lies near the middle of the shape, away from its handles, and so moves the whole
    // selection instead of resizing.
    Drag(a->x + 600, a->y + 600, 500, 300);
    EXPECT_EQ(a->x, ax + 500);
    EXPECT_EQ(a->y, ay + 300);
    EXPECT_EQ(b->x, bx + 500);
    EXPECT_EQ(locked->x, lx) << "locked objects stay";
    UndoRedoCommand(view, 1);
    // The first two list entries are a and b, in the order they were made.
    EXPECT_EQ(document->objectList[0]->x, ax);
    EXPECT_EQ(document->objectList[1]->x, bx);
}

TEST_F(ObjectDragging, HandlesResizeTheContentAndShiftKeepsAShapeSquare) {
    DocObject* shape = MakeShape(kToolRectangle, 0);
    SelectViewObject(view, shape, 0);
    const RECT before = Content(shape);
    Drag(before.right, before.bottom, 600, 200);  // the bottom-right handle
    RECT after = Content(shape);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.right, before.right + 600);
    EXPECT_EQ(after.bottom, before.bottom + 200);
    // The shape is 1800 by 1400 by now, and the pen alone would make it 2100 by 900. Shift takes
    // the larger side for both, hence 2100.
    Drag(after.right, after.bottom, 300, -500, kShift);
    after = Content(shape);
    EXPECT_EQ(after.right - after.left, after.bottom - after.top) << "a square with Shift";
    EXPECT_EQ(after.right - after.left, 2100);
    // Each drag is an undo step of its own, so two undos lead back to the first size.
    UndoRedoCommand(view, 1);
    UndoRedoCommand(view, 1);
    after = Content(document->objectList[0]);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.bottom, before.bottom);
}

TEST_F(ObjectDragging, AHandleStopsBeforeTheOppositeEdgeAndAMarginAtZero) {
    const int16_t rect[4] = {static_cast<int16_t>(left), static_cast<int16_t>(top + 1200),
                             static_cast<int16_t>(left + 600), static_cast<int16_t>(top + 2400)};
    TextFrameObject* frame = CreateFrameObject(document, view, rect, nullptr, 0, 0, false, 0);
    ASSERT_NE(frame, nullptr);
    SelectViewObject(view, frame, 0);
    RECT content = Content(frame);
    const int32_t width = content.right - content.left;
    // The frame is 600 wide, so the pen ends 400 beyond the right edge. The left edge must stop
    // kFrameMinimumRoom short of it, and the right edge must not be pushed along.
    Drag(content.left, content.top, 1000, 0);  // the top-left handle, far past the right edge
    EXPECT_EQ(Content(frame).right - Content(frame).left, kFrameMinimumRoom);
    EXPECT_EQ(Content(frame).right, content.right);
    UndoRedoCommand(view, 1);
    frame = static_cast<TextFrameObject*>(document->objectList[document->objectCount - 1]);
    EXPECT_EQ(Content(frame).right - Content(frame).left, width);

    DocObject* shape = MakeShape(kToolRectangle, 3000);
    SelectViewObject(view, shape, 0);
    content = Content(shape);
    // The press is on the outer box, half-way down, and not on the content's edge. Moving inward
    // uses up the left margin, which ends at 0 instead of going negative or cutting into the
    // content.
    Drag(shape->x, shape->y + shape->height / 2, 1000, 0);  // the outer left handle, inward
    EXPECT_EQ(ObjectMargins(shape)[0], 0);
    EXPECT_EQ(Content(shape).left, content.left) << "the content stays";
    EXPECT_EQ(Content(shape).right, content.right);
}

TEST_F(ObjectDragging, ARubberBandSelectsWhatItTouches) {
    DocObject* a = MakeShape(kToolRectangle, 0);
    DocObject* b = MakeShape(kToolRectangle, 3000);
    DocObject* c = MakeShape(kToolRectangle, 6000);
    // Starts with nothing selected, so the count of 2 below comes from the band alone.
    SelectViewObject(view, nullptr, 0);
    const RECT ca = Content(a), cb = Content(b);
    // The band starts 1000 below the shapes and goes up only to their common bottom edge. It meets
    // a along part of that edge and b in a single point, and ends well short of c.
    Drag(ca.left + 100, cb.bottom + 1000, cb.left - (ca.left + 100), -1000);  // up to b's bottom-left corner
    EXPECT_EQ(a->selected & 1, 1);
    EXPECT_EQ(b->selected & 1, 1) << "touching its corner";
    EXPECT_EQ(c->selected & 1, 0);
    EXPECT_EQ(view->selectedObjectCount, 2);
}

TEST_F(ObjectDragging, ALineEndWithShiftGoesLevel) {
    DocObject* line = MakeShape(kToolLine, 0);
    SelectViewObject(view, line, 0);
    // Start x and y, then end x and y; the drag takes hold of the end.
    int32_t p[4];
    LineObjectEndpoints(static_cast<LineObject*>(line), p);
    // The end was 1200 below the start and comes to 364 below it, while it also moves 1000 further
    // across. That slope is shallow enough for the angle rule to level it, so the height goes to
    // the start's and the distance across is kept.
    Drag(p[2], p[3], 1000, -1200 + 364, kShift);  // the end to 20 degrees below level
    int32_t after[4];
    LineObjectEndpoints(static_cast<LineObject*>(line), after);
    EXPECT_EQ(after[0], p[0]);
    EXPECT_EQ(after[1], p[1]);
    EXPECT_EQ(after[3], p[1]) << "level with the start";
    EXPECT_EQ(after[2], p[2] + 1000);
}
