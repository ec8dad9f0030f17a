// Dragged positions pulled to the text margins, guide lines and the grid, in
// that order, and a dragged rectangle kept on its page.
#include <gtest/gtest.h>

#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/grid_snapping.h"
#include "objects/interface/object_drag_state.h"
#include "objects/interface/object_hits.h"
#include "objects/interface/object_snapping.h"
#include "tests/objects/interface/object_tool_fixture.h"
#include "views/rulers/guide_lists.h"

// Checks how a dragged position is pulled into place, from plain rounding and catching at edges up
// to the full order of snapping in a view, and how a drag is held within its limits. The first
// tests need no document and give exact numbers. The others set up the document's snap settings
// and measure from the text block of the first page. Limits have to be set before an offset is
// clamped, since both work on one shared drag state.
TEST(GridSnapping, ValuesRoundToTheNearestStepOnBothSidesOfTheOrigin) {
    // Steps are fixed-point numbers with 16 bits of fraction, so a grid needn't be a whole number
    // of units. A step of 118.5 takes 500 to 4 * 118.5 = 474, where a step cut to 118 would give
    // 472. A value exactly halfway, such as 150 with a step of 300, goes up.
    constexpr int32_t kStep300 = 300 << 16;
    struct Case {
        int32_t value, step, expected;
    } cases[] = {
        {149, kStep300, 0},     {150, kStep300, 300},  {451, kStep300, 600},
        {-10, kStep300, 0},      // not 65,000 units away, as unsigned arithmetic would give
        {-200, kStep300, -300},  // nearest, not toward the origin
        {-449, kStep300, -300}, {500, 236 << 16, 472}, {500, (118 << 16) + 0x8000, 474},
        {777, 0, 777},  // a step of 0 is no grid
        {-5, -3, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " by " << c.step);
        EXPECT_EQ(RoundToGrid(c.value, c.step), c.expected);
    }
}

TEST(GridSnapping, EdgesCatchWithinTheToleranceTheFarEdgeFirst) {
    // The last argument picks the axis, 0 for left and right and 1 for top and bottom. The point
    // 1050 is 50 units from both sides, and the far one wins. At 939 the near side is 61 away, one
    // more than the tolerance.
    const int32_t narrow[4] = {1000, 2000, 1100, 2050};
    EXPECT_EQ(SnapToRectEdges(1050, 60, narrow, 0), 1100) << "within reach of both";
    EXPECT_EQ(SnapToRectEdges(940, 60, narrow, 0), 1000) << "a distance of the tolerance counts";
    EXPECT_EQ(SnapToRectEdges(939, 60, narrow, 0), kNotSnapped);
    EXPECT_EQ(SnapToRectEdges(2030, 10, narrow, 1), kNotSnapped);
    EXPECT_EQ(SnapToRectEdges(2045, 10, narrow, 1), 2050);
}

namespace {

class Snapping : public ObjectToolTest {
protected:
    void SetUp() override {
        ObjectToolTest::SetUp();
        DocumentFileSettings& s = document->fileSettings;
        // The grid starts switched on with a step of 1000 units; the tests turn the other kinds of
        // snapping on as they need them.
        s.snapToGrid = 1;
        s.gridX = s.gridY = 1000 << 16;
        s.snapDistance = 8;
        view->zoom = kZoomActualSize;
        const PageRecord& page = document->mainFlow->pageRecords[0];
        textLeft = page.rect[0] + page.insets[0];
        textRight = page.rect[2] - page.insets[2];
        // The snap distance is 8 screen pixels; this is the same distance in page units at the
        // fixture's zoom.
        reach = ViewPixelsX(view, 8);
    }
    int32_t textLeft = 0, textRight = 0, reach = 0;
};

}  // namespace

TEST_F(Snapping, MarginsWinOverGuidesAndGuidesOverTheGridWhichCatchesTheRest) {
    DocumentFileSettings& s = document->fileSettings;
    const int32_t free = textLeft + 2 * reach + 300;  // near no margin
    // The guide is half the reach away and would catch the position, but it is passed over until
    // the guide option is set.
    ASSERT_EQ(AddVerticalGuide(document, 0, free + reach / 2), 1);
    EXPECT_EQ(SnapX(view, document, 0, free, 100), RoundToGrid(free, s.gridX)) << "only the grid is on";
    s.snapOptions = kSnapToGuides;
    EXPECT_EQ(SnapX(view, document, 0, free, 100), free + reach / 2);
    s.snapToMargins = 1;
    EXPECT_EQ(SnapX(view, document, 0, textLeft + reach, 100), textLeft);
    // The position is the left side of a box 100 units wide. Its right side lies one reach short
    // of the text's right edge and is pulled onto it, so the left side ends 100 units before that
    // edge.
    EXPECT_EQ(SnapX(view, document, 0, textRight - 100 - reach, 100), textRight - 100) << "the far side snaps";
    s.snapOptions = 0;
    EXPECT_EQ(SnapX(view, document, 0, free, 100), RoundToGrid(free, s.gridX)) << "missed by the margins";
    s.snapToGrid = 0;
    EXPECT_EQ(SnapX(view, document, 0, free, 100), free) << "nothing catches it";
}

TEST_F(Snapping, TheToleranceIsPixelsOfTheScreenSoItShrinksInPageUnitsAsTheZoomGrows) {
    DocumentFileSettings& s = document->fileSettings;
    s.snapToGrid = 0;
    s.snapToMargins = 1;
    // Three quarters of the reach at 100 %. At 200 % the reach is halved, so this distance misses
    // while a quarter still catches. At 50 % it doubles, and even one and a half times the old
    // reach is caught.
    const int32_t near = textLeft + reach * 3 / 4;
    EXPECT_EQ(SnapX(view, document, 0, near, 10), textLeft);
    view->zoom = kZoomActualSize / 2;  // 200 %: a pixel is half as many units
    EXPECT_EQ(SnapX(view, document, 0, near, 10), near);
    EXPECT_EQ(SnapX(view, document, 0, textLeft + reach / 4, 10), textLeft);
    view->zoom = kZoomActualSize * 2;  // 50 %
    EXPECT_EQ(SnapX(view, document, 0, textLeft + reach * 3 / 2, 10), textLeft);
}

TEST_F(Snapping, ADraggedRectangleStaysOnItsPageAndAHeaderFrameAboveTheTopMargin) {
    ObjectDragState& drag = TheObjectDragState();
    // The drag state is shared by the whole program, so it is copied here and put back at the end.
    const ObjectDragState saved = drag;
    const PageRecord& page = document->mainFlow->pageRecords[0];
    drag.page = 0;
    const int16_t tracking[4] = {1000, 500, 2000, 700};
    for (int i = 0; i < 4; ++i) drag.tracking[i] = tracking[i];
    SetDragLimits(view, 0);
    // Offsets far larger than the page, so both have to be cut back. The right side at 2000 stops
    // at the page's right edge, and the top at 500 stops at the page's top.
    int32_t dx = 100000, dy = -100000;
    ClampDragOffset(&dx, &dy);
    EXPECT_EQ(dx, page.rect[2] - 2000);
    EXPECT_EQ(dy, page.rect[1] - 500);
    const Section* section = PageSection(document, 0);
    ASSERT_NE(section, nullptr);
    // The second argument names the kind of frame: -1 for a header, 1 for a footer and 0 for an
    // object that may use the whole page.
    SetDragLimits(view, -1);
    dx = 0, dy = 100000;
    ClampDragOffset(&dx, &dy);
    EXPECT_EQ(700 + dy, page.rect[1] + section->margins[1]) << "its bottom stops at the top margin";
    SetDragLimits(view, 1);
    // Even an offset of 0 is changed here, because the rectangle starts above the area where a
    // footer may lie.
    dx = 0, dy = 0;
    ClampDragOffset(&dx, &dy);
    EXPECT_EQ(500 + dy, page.rect[3] - section->margins[3]) << "a footer frame is pushed below the bottom margin";
    drag = saved;
}
