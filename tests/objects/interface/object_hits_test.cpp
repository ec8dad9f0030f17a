// Which part of an object the pen is on, which object of a page it picks,
// the cursor it shows there, and how taps change the view's selection.
#include <gtest/gtest.h>

#include <cstring>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/text_frames.h"
#include "editing/objects/text_frames.h"
#include "objects/interface/object_hits.h"
#include "objects/interface/pen_tools/drawing_tools.h"
#include "objects/interface/pen_tools/picture_tool.h"
#include "objects/editing/object_text_cursor.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/interface/selection/object_selection.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/shape_objects.h"
#include "platform/drawing/screen_metrics.h"
#include "tests/support/document_frame_fixture.h"
#include "tests/support/drawn_shapes.h"
#include "tests/support/program_resources.h"
#include "views/input/view_tools.h"

namespace {

// A view without a context at 100 % on a screen of 100 pixels an inch: a
// device pixel is 12 units, the handle tolerance 60 and the line's 24.
class HitGeometry : public ::testing::Test {
protected:
    // The metrics are shared by the whole process, so they are saved before both are set to 100
    // pixels an inch. The view is zeroed and given only a zoom, which is all these tests fill in.
    // With 12 units to a pixel, the 3 pixels used further down are 36 units.
    void SetUp() override {
        saved = TheScreenMetrics();
        TheScreenMetrics().pixelsPerInchX = TheScreenMetrics().pixelsPerInchY = 100;
        std::memset(static_cast<void*>(&view), 0, sizeof view);
        view.zoom = kZoomActualSize;
    }
    // Without this, later tests in the same process would measure with this fixture's screen.
    void TearDown() override { TheScreenMetrics() = saved; }
    // A rectangle-kind object: outer box 1000..3000 x 1000..2000, margins 100.
    template <typename T>
    T Framed(int kind) {
        // Zeroed first, so flags and links start empty before the geometry is filled in. The
        // content rectangle 1100..2900 by 1100..1900 grows by 100 on each side into the outer box.
        T object;
        std::memset(static_cast<void*>(&object), 0, sizeof object);
        const int16_t content[4] = {1100, 1100, 2900, 1900};
        const int16_t margins[4] = {100, 100, 100, 100};
        InitObjectGeometry(kind, &object, content, 0, 0, margins);
        return object;
    }
    ScreenMetrics saved{};
    DocumentView view;
};

}  // namespace

// Each edge has a band as wide as the tolerance, starting half of it outside the edge. With a left
// edge of 100 and a tolerance of 4 the band covers 98 to 101, so 97 misses and 102 is already the
// body. Where two bands cross, the corner is hit. The right edge at 300 gives 298 to 301 in the
// same way.
TEST(ObjectHits, RectangleZonesMakeEdgeBandsOfHandles) {
    struct Case {
        int32_t x, y;
        int part;
    } cases[] = {
        {100, 200, kHitLeft},         // exactly on the left edge, tolerance 4: zone 1
        {98, 200, kHitLeft},          // half the tolerance outside
        {97, 200, kHitNothing},       // beyond it
        {102, 200, kHitBody},         // the band ends at left - 2 + 4
        {98, 98, kHitTopLeft},        // corners
        {301, 398, kHitBottomRight},  // right + 1 is still the band, right + 2 outside
        {302, 398, kHitNothing},     {300, 100, kHitTopRight}, {200, 100, kHitTop},     {200, 399, kHitBottom},
        {100, 400, kHitBottomLeft},  {299, 200, kHitRight},    {200, 402, kHitNothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // The arguments after the point are left, top, right and bottom, then the tolerance across
        // and down.
        EXPECT_EQ(HitTestRectangle(c.x, c.y, 100, 100, 300, 400, 4, 4), c.part);
    }
}

// Two nested rectangles are tested, the content and the outer box, and parts of the outer one are
// raised by kHitOuterHandles. With a tolerance of 60 each band reaches 30 units to either side of
// its edge. The point at 1050 is 50 units from both the edge at 1000 and the one at 1100, so it
// hits neither.
TEST_F(HitGeometry, FramedObjectsGiveContentHandlesInsideAndMarginHandlesOnTheOuterBox) {
    auto shape = Framed<ShapeObject>(kObjectRectangle);
    auto group = Framed<GroupObject>(kObjectGroup);
    struct Case {
        int32_t x, y;
        int shapePart, groupPart;
    } cases[] = {
        {2000, 1500, kHitBody, kHitBody},
        {1100, 1500, kHitLeft, kHitBody},  // a group's content handles only move it
        {2900, 1900, kHitBottomRight, kHitBody},
        {1000, 1500, kHitLeft + kHitOuterHandles, kHitLeft + kHitOuterHandles},
        {3000, 1000, kHitTopRight + kHitOuterHandles, kHitTopRight + kHitOuterHandles},
        {1050, 1500, kHitNothing, kHitNothing},  // the margin between the bands
        {3100, 1500, kHitNothing, kHitNothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(HitTestObjectPart(&view, &shape, c.x, c.y), c.shapePart);
        EXPECT_EQ(HitTestObjectPart(&view, &group, c.x, c.y), c.groupPart);
    }
}

TEST_F(HitGeometry, InlineObjectsResizeOnlyAtTheirRightAndBottomHandles) {
    auto frame = Framed<TextFrameObject>(kObjectTextFrame);
    // Setting this flag is the only difference from an ordinary frame. It turns the left and top
    // handles and the body into kHitNoAction, which is a different answer from kHitNothing.
    frame.flags |= kObjectInline;
    EXPECT_EQ(HitTestObjectPart(&view, &frame, 1100, 1500), kHitNoAction);  // left
    EXPECT_EQ(HitTestObjectPart(&view, &frame, 2000, 1100), kHitNoAction);  // top
    EXPECT_EQ(HitTestObjectPart(&view, &frame, 2000, 1500), kHitNoAction);  // body: moves with the text
    EXPECT_EQ(HitTestObjectPart(&view, &frame, 2900, 1500), kHitRight);
    EXPECT_EQ(HitTestObjectPart(&view, &frame, 2900, 1900), kHitBottomRight);
    EXPECT_EQ(HitTestObjectPart(&view, &frame, 2000, 1900), kHitBottom);
    // The body can't be dragged, so the cursor is the plain arrow and not the moving one.
    EXPECT_EQ(DragCursorForPart(&view, &frame, kHitBody), kCursorObjectArrow);
}

TEST_F(HitGeometry, LinesAreHitNearTheStrokeAndAtTheirEnds) {
    LineObject line;
    std::memset(static_cast<void*>(&line), 0, sizeof line);
    // From (1000, 2000) up to (3000, 1000): mirrored neither way, flipped.
    const int32_t points[4] = {1000, 2000, 3000, 1000};
    // The ends keep their meaning after normalising: the point near (1000, 2000) is still the
    // start and the one near (3000, 1000) still the end.
    NormaliseLineObject(&line, points);
    struct Case {
        int32_t x, y;
        int part;
    } cases[] = {
        {2000, 1500, kHitBody},    {2000, 1520, kHitBody},    {2000, 1524, kHitNothing}, {1005, 1995, kHitLineStart},
        {2995, 1005, kHitLineEnd}, {1005, 1005, kHitNothing}, {500, 1500, kHitNothing},
    };
    // At x 2000 the line runs through y 1500. A point 20 units below it is hit and one 24 below is
    // not, so the tolerance itself is already outside. The distance is taken straight down and not
    // at right angles, which would be only about 21 for the second point. The point (1005, 1005)
    // lies in a corner of the line's box where no end is, so it misses.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(HitTestLine(&view, &line, c.x, c.y), c.part);
    }
    // Steep lines measure across.
    const int32_t steep[4] = {2000, 1000, 2100, 3000};
    NormaliseLineObject(&line, steep);
    // Halfway down, at y 2000, this line is at x 2050. The point at 2070 is 20 units across from
    // it and hits; the one at 2026 is 24 away and misses.
    EXPECT_EQ(HitTestLine(&view, &line, 2070, 2000), kHitBody);
    EXPECT_EQ(HitTestLine(&view, &line, 2026, 2000), kHitNothing);
}

TEST_F(HitGeometry, BorderOnlyKindsAreHitNearTheirFrameNotInside) {
    auto shape = Framed<ShapeObject>(kObjectRectangle);
    // The mask has one bit for each kind, so an object is tested by its border alone when the bit
    // of its kind is set.
    const uint32_t borderOnly = 1u << kObjectRectangle;
    EXPECT_EQ(IsPointOnObject(&view, &shape, 2000, 1500, borderOnly), 0);
    EXPECT_EQ(IsPointOnObject(&view, &shape, 2000, 1500, 0), 1);
    EXPECT_EQ(IsPointOnObject(&view, &shape, 1100 - 36, 1500, borderOnly), 1);  // 3 pixels outside
    // The same point 36 units outside misses when the bit is clear: the border test reaches
    // further out than the plain one, which goes by the object's area.
    EXPECT_EQ(IsPointOnObject(&view, &shape, 1100 - 36, 1500, 0), 0);
    EXPECT_EQ(IsPointOnObject(&view, &shape, 2000, 1900, borderOnly), 1);  // on the bottom edge
    // Six pixels, or 72 units, is beyond the reach of the border test too.
    EXPECT_EQ(IsPointOnObject(&view, &shape, 1100 - 72, 1500, borderOnly), 0);
}

TEST(ObjectHits, EachHandleShowsTheCursorOfItsDirection) {
    // Entry part + 1 belongs to a part, so the table starts with part -1 and its 21 entries end
    // with part 19. Content handles are parts 2 to 9 and outer handles 11 to 18, each set with
    // cursors of its own. Within a set the four cursors repeat, so handles four places apart share
    // one. An entry of -1 means that the part has no cursor.
    const int cursors[] = {-1, -1, kCursorMoveObject, 28, 25, 27, 26, 28, 25, 27, 26, -1, 32, 29, 31, 30, 32, 29, 31,
                           30, -1};
    for (int part = -1; part <= 19; ++part) {
        SCOPED_TRACE(part);
        // Neither a view nor an object is passed, so the cursor has to follow from the part alone.
        EXPECT_EQ(DragCursorForPart(nullptr, nullptr, part), cursors[part + 1]);
    }
}

namespace {

class ObjectPicking : public DocumentFrameTest {
protected:
    static void SetUpTestSuite() {
        OpenProgramResources();
        SetUpSuite();
    }
    // A rectangle on the first page, 1200 units square, dx right of the text's corner.
    DocObject* MakeShape(int32_t dx, int32_t dy = 0) {
        const PageRecord& page = document->mainFlow->pageRecords[0];
        DocObject* shape =
            PullShape(document, view, kToolRectangle, page.rect[0] + dx, page.rect[1] + 1200 + dy, 1200, 1200);
        EXPECT_NE(shape, nullptr);
        return shape;
    }
    // The corner of the first page's text block, the origin from which MakeShape places its
    // shapes.
    int32_t Left() { return document->mainFlow->pageRecords[0].rect[0]; }
    int32_t Top() { return document->mainFlow->pageRecords[0].rect[1]; }
};

}  // namespace

TEST_F(ObjectPicking, ShiftTapsToggleAndTheFirstSelectedLeftBecomesCurrent) {
    DocObject* a = MakeShape(0);
    DocObject* b = MakeShape(2000);
    DocObject* c = MakeShape(4000);
    // Chosen after the drawing, which uses the rectangle tool.
    SetViewTool(view, kToolObjects, 0);
    SelectViewObject(view, a, 0);
    SelectViewObject(view, b, 1);
    SelectViewObject(view, c, 1);
    EXPECT_EQ(view->selectedObjectCount, 3);
    EXPECT_EQ(view->currentObject, c);
    // Extending to an object that is already selected takes it out again. The current object then
    // falls back to the first selected one in the chain, which is a and not b, the one picked
    // before c.
    SelectViewObject(view, c, 1);  // toggled off
    EXPECT_EQ(view->selectedObjectCount, 2);
    EXPECT_EQ(view->currentObject, a) << "the first selected one of the chain";
    EXPECT_EQ(c->selected & 1, 0);
    // Without extend, a selected object only becomes current.
    SelectViewObject(view, b, 0);
    EXPECT_EQ(view->currentObject, b);
    EXPECT_EQ(view->selectedObjectCount, 2);
    EXPECT_EQ(a->selected & 1, 1);
    // An inline object is never added: everything else goes.
    c->flags |= kObjectInline;
    // Even with extend asked for, the inline object ends up as the only one selected.
    SelectViewObject(view, c, 1);
    EXPECT_EQ(a->selected & 1, 0);
    EXPECT_EQ(b->selected & 1, 0);
    EXPECT_EQ(view->currentObject, c);
    EXPECT_EQ(view->selectedObjectCount, 1);
    // The flag was set by hand on an object that hangs on the page, so it is taken off again
    // before the selection is cleared.
    c->flags &= ~kObjectInline;
    SelectViewObject(view, nullptr, 0);
    EXPECT_EQ(view->selectedObjectCount, 0);
    EXPECT_EQ(view->currentObject, nullptr);
}

TEST_F(ObjectPicking, TheTopmostObjectIsPickedAndTheCurrentOneAtItsHandles) {
    DocObject* under = MakeShape(0);
    // Measured from the text corner, the lower shape covers 0 to 1200 across and 1200 to 2400
    // down, and the upper one 600 to 1800 and 1800 to 3000.
    DocObject* over = MakeShape(600, 600);
    SetViewTool(view, kToolObjects, 0);
    SelectViewObject(view, nullptr, 0);
    const int32_t x = Left() + 900, y = Top() + 2100;  // inside both
    EXPECT_EQ(FindObjectAtPoint(view, x, y, 0, 0), over);
    // The point is 300 units from the nearest edge of either shape, too far for a border test, so
    // nothing is found.
    EXPECT_EQ(FindObjectAtPoint(view, x, y, 0, 1u << kObjectRectangle), nullptr) << "only at their frames";
    // The current object's outer handle band reaches beyond its margin.
    SelectViewObject(view, under, 0);
    const int32_t outer = Left() - 120 - ViewPixelsX(view, 2);
    // The height Top() + 1800 is halfway down the lower shape, away from its corner handles. The
    // point is two pixels outside the outer box, which lies 120 units beyond the shape, and is
    // still found because the current object's handles are tested.
    EXPECT_EQ(FindObjectAtPoint(view, outer, Top() + 1800, 0, 0), under);
    EXPECT_EQ(CursorAtPoint(view, outer, Top() + 1800, 0), 30) << "the left margin handle";
    EXPECT_EQ(CursorAtPoint(view, Left(), Top() + 1800, 0), 26) << "the left handle";
    EXPECT_EQ(CursorAtPoint(view, Left() + 600, Top() + 1800, 0), kCursorMoveObject);
    EXPECT_EQ(CursorAtPoint(view, Left() + 5000, Top() + 1800, 0), kCursorObjectArrow);
}

TEST_F(ObjectPicking, AGroupTakesTheCursorIntoItsFirstMemberWithText) {
    const int16_t rect[4] = {static_cast<int16_t>(Left()), static_cast<int16_t>(Top() + 1200),
                             static_cast<int16_t>(Left() + 2400), static_cast<int16_t>(Top() + 2400)};
    TextFrameObject* frame = CreateFrameObject(document, view, rect, nullptr, 0, 0, false, 0);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->next, nullptr) << "the last of its page: a member chain may end with it";
    // The shape and the group are built on the stack and linked by hand: the group leads to the
    // shape and the shape to the real frame. The frame's own next must be null, or the walk over
    // the members would run on into other objects of the page.
    ShapeObject shape;
    std::memset(static_cast<void*>(&shape), 0, sizeof shape);
    shape.kind = kObjectRectangle;
    shape.next = frame;
    GroupObject group;
    std::memset(static_cast<void*>(&group), 0, sizeof group);
    group.kind = kObjectGroup;
    group.firstMember = &shape;
    // The rectangle has no text, so it is passed over and the frame's flow becomes the current
    // one.
    EXPECT_EQ(EnterObjectText(view, &group, kEnterAtStart), 1);
    EXPECT_EQ(view->currentFlow, frame->flow);
    group.firstMember = nullptr;
    // A group without members has no text to enter, and the command reports 0.
    EXPECT_EQ(EnterObjectText(view, &group, kEnterAtStart), 0);
}
