// One object drawn, erased and invalidated in a view without repainting the rest.
#include "objects/interface/object_redraw.h"

#include <gtest/gtest.h>

#include <string>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/objects/frame_insertion.h"
#include "layout/painter/object_drawing.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/object_placement.h"
#include "objects/model/shape_objects.h"
#include "tests/support/layout_document.h"
#include "tests/support/painted_view.h"
#include "tests/support/program_resources.h"
#include "wince/api/user.h"

namespace {

// Paints a short document into a window and then draws, erases or invalidates a single rectangle
// in it, looking at the pixels and at the window's pending update area. Those two tell apart work
// done at once from work left to a later paint message. The view's lock count is held up while a
// test measures, and the update area is emptied before each call so that only its effect is seen.
// The shape belongs to the fixture, so each test that links it to the page also unlinks it.
class ObjectRedraw : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        ASSERT_NE(d.doc(), nullptr);
        for (int i = 0; i < 3; ++i) d.Add("Some text " + std::to_string(i));
        ASSERT_EQ(d.Layout(), 1);
        const int16_t rectangle[4] = {1200, 2400, 3600, 3600};
        InitObjectGeometry(kObjectRectangle, &shape, rectangle, 0, 0, nullptr);
        shape.orderNumber = -1;
        shape.fill = Shading{0, 1, 100, 0, 1, 7};  // solid blue
    }
    // Turns the shape's rectangle in page units into screen pixels of the first page, so it can be
    // compared with update areas and painted ink.
    RECT Box(const PaintedView& screen) const {
        RECT box;
        ObjectRectangle(&shape, &box, 1);
        return screen.OnScreen(0, box);
    }
    static RECT Grown(RECT r, int pixels) {
        return RECT{r.left - pixels, r.top - pixels, r.right + pixels, r.bottom + pixels};
    }
    // The rectangle stays empty when nothing is waiting to be painted. FALSE keeps the query from
    // erasing the background, which would change the pixels under test.
    static RECT Update(HWND window) {
        RECT update{};
        GetUpdateRect(window, &update, FALSE);
        return update;
    }
    LayoutDocument d;
    ShapeObject shape{};
};

// RECT is a plain C structure without a comparison of its own.
bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(ObjectRedraw, AnObjectsAreaIsItsOuterBoxWithThreePixelsAround) {
    ASSERT_EQ(LinkObjectToPage(d.doc(), &shape, nullptr, 0, 0), 1);
    PaintedView screen(d.doc(), 1200);
    screen.PaintInBands();
    // The screen's context stays the view's, as while a paint holds it.
    ++screen.view()->lockCount;
    // Drops whatever the first painting left pending, so the area read afterwards comes from the
    // one call.
    ValidateRect(screen.view()->window, nullptr);
    InvalidateObjectArea(screen.view(), &shape);
    EXPECT_TRUE(Same(Update(screen.view()->window), Grown(Box(screen), 3)));
    --screen.view()->lockCount;
    // The shape is a member declared after the document and so is destroyed before it. Left on the
    // chain, the page would point to a dead object.
    UnlinkObjectFromPage(d.doc(), &shape);
}

TEST_F(ObjectRedraw, RedrawingDrawsAtOnceAndErasingAnObjectTheTextFlowsAroundPaintsItsPlaceOver) {
    PaintedView screen(d.doc(), 1200);
    screen.PaintInBands();
    // The screen's context stays the view's, as while a paint holds it.
    ++screen.view()->lockCount;
    const RECT box = Box(screen);
    // There is no ink in the box before the shape is linked, so ink found there later is the
    // shape's own.
    ASSERT_EQ(screen.Ink(box), 0);
    ASSERT_EQ(LinkObjectToPage(d.doc(), &shape, nullptr, 0, 0), 1);
    // With wrap 0 the text passes the object by, and with 1 it flows around it. Both draw at once,
    // but they differ in what they leave to a paint message.
    for (uint32_t wrap : {0u, 1u}) {
        SCOPED_TRACE(wrap);
        shape.flags = (shape.flags & ~kObjectWrapMask) | wrap;
        ValidateRect(screen.view()->window, nullptr);
        RedrawObject(screen.view(), &shape);
        EXPECT_GT(screen.Ink(box), 0) << "drawn without a paint message";
        // Objects over one the text does not flow around come back in its repainted area.
        const RECT update = Update(screen.view()->window);
        // Drawing leaves an area pending exactly when the text does not flow around the object.
        EXPECT_EQ(update.right > update.left, wrap == 0);
        ValidateRect(screen.view()->window, nullptr);
        EraseObject(screen.view(), &shape);
        if (wrap) {
            // The three pixels around the box are painted over as well, the same margin that
            // invalidating covers.
            EXPECT_EQ(screen.Ink(Grown(box, 3)), 0) << "painted over at once";
            // Without a rectangle to fill, the call only tells whether anything is pending.
            EXPECT_FALSE(GetUpdateRect(screen.view()->window, nullptr, FALSE));
        } else {
            // Here the erasing is left to the next paint, and the whole area with its margin is
            // waiting.
            EXPECT_TRUE(Same(Update(screen.view()->window), Grown(box, 3)));
        }
    }
    --screen.view()->lockCount;
    UnlinkObjectFromPage(d.doc(), &shape);
}

TEST_F(ObjectRedraw, APlacedRecordHeadsThePageUnderTheDragOrIsNotMade) {
    // The dragged frame's state is shared, so its page is kept and put back at the end.
    const int32_t dragged = TheDraggedFrame()->page;
    TheDraggedFrame()->page = 0;
    DocObject* placed = AllocPlacedObject(d.doc(), nullptr, sizeof(ShapeObject));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(d.doc()->pages[0].objects, placed);
    EXPECT_EQ(placed->page, 0);
    // The new record comes back zeroed apart from its placing, so its kind and size are left for
    // the caller to fill in.
    EXPECT_EQ(placed->kind, 0);
    EXPECT_EQ(placed->width, 0);
    UnlinkObjectFromPage(d.doc(), placed);
    // The page count is one past the last index. No record is made for it, and the chain of the
    // first page stays empty.
    TheDraggedFrame()->page = d.PageCount();
    EXPECT_EQ(AllocPlacedObject(d.doc(), nullptr, sizeof(ShapeObject)), nullptr);
    EXPECT_EQ(d.doc()->pages[0].objects, nullptr);
    TheDraggedFrame()->page = dragged;
}

}  // namespace
