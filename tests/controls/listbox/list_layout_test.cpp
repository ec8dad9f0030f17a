/*
 * Checks the geometry of a list box: its inner size, when its bars show, how far it scrolls and
 * where its rows lie. Fixed row heights let the expected values be worked out from itemHeight and
 * the list's rectangle. Scrolling goes through ScrollListRows or the bar's own pen messages, and
 * the tests compare the list's top index with the bar's value, since the two must move together.
 * Long lists also track windowStart, the place of the loaded rows in the whole list.
 */
#include "controls/core/control_messages.h"
#include "controls/scrollbar/scroll_bar_core.h"
#include "platform/windows/display_facts.h"
#include "tests/controls/listbox/list_fixture.h"

namespace {

using ListLayout = ListFixture;

// Owner-drawn rows keep the default row height the test host leaves them.
constexpr uint32_t kFixedRows = kListOwnerDrawn;

// The cast checks nothing, so the core passed in must be a scroll bar.
ScrollBarCore* Bar(ControlCore* core) { return reinterpret_cast<ScrollBarCore*>(core); }

TEST_F(ListLayout, ABorderedListKeepsWholeRowsAndAsksItsHostForTheHeight) {
    TheDisplayFacts()->displayFlags = 16;
    int32_t h = DefaultListRowHeight();
    Make(kFixedRows | kListBorder, RECT{10, 10, 110, 110});
    EXPECT_EQ(list_->itemHeight, h);
    // Integer division drops the partial row: with a height of 15, 98 / 15 * 15 gives 90. The two
    // border pixels come back in the outer height.
    int32_t rowsHeight = 98 / h * h;  // one pixel off at top and bottom
    EXPECT_EQ(InnerHeight(list_), rowsHeight);
    EXPECT_EQ(list_->head.rect.bottom - list_->head.rect.top, rowsHeight + 2);
    ASSERT_FALSE(host_->reports().empty());
    const CoreReport& size = host_->reports().back();
    EXPECT_EQ(size.code, CTL_SIZEREQUEST);
    EXPECT_EQ(size.lParam, rowsHeight + 2);

    Make(kFixedRows | kListBorder | kListNoWholeRows, RECT{10, 10, 110, 110});
    EXPECT_EQ(InnerHeight(list_), 98);
}

TEST_F(ListLayout, TheVerticalBarShowsOnlyWhenRowsOverflow) {
    // The height is exactly ten rows, so the eleventh is the first to overflow.
    Make(kFixedRows | kListVScroll, RECT{10, 10, 110, 10 + 10 * DefaultListRowHeight()});
    int32_t width = InnerWidth(list_);
    for (int i = 0; i < 10; i++) Add("row");
    EXPECT_EQ(Send(LBM_GETSCROLLBARSHOWN, 0), 0);
    EXPECT_EQ(InnerWidth(list_), width);
    Add("one too many");
    EXPECT_EQ(Send(LBM_GETSCROLLBARSHOWN, 0), 1);
    // The rows lose one pixel less than the bar's width.
    EXPECT_EQ(InnerWidth(list_), width - (ListScrollBarWidth() - 1));
    // Eleven rows with ten visible leave one step.
    EXPECT_EQ(Bar(list_->vScroll)->maxValue, 1);
    Send(LBM_DELETEITEM, 0);
    EXPECT_EQ(Send(LBM_GETSCROLLBARSHOWN, 0), 0);
    EXPECT_EQ(InnerWidth(list_), width);
}

TEST_F(ListLayout, PageScrollsStopWithTheLastRowAtTheBottom) {
    Make(kFixedRows | kListVScroll, RECT{10, 10, 110, 10 + 10 * DefaultListRowHeight()});
    for (int i = 0; i < 25; i++) Add("row");
    // Mode 0 counts rows, mode 1 pages and mode 2 sets the top directly. With 25 rows and 10
    // visible the top cannot pass 15, so the second page goes from 10 to 15 and not to 20, and
    // three pages up from 14 stop at 0.
    struct Step {
        int amount, mode, top;
    } steps[] = {{1, 1, 10}, {1, 1, 15}, {1, 1, 15}, {-1, 0, 14}, {-3, 1, 0}, {12, 2, 12}, {99, 2, 15}};
    for (const Step& s : steps) {
        ScrollListRows(host_->host(), list_, s.amount, s.mode, 0);
        EXPECT_EQ(list_->topIndex, s.top) << s.amount << " " << s.mode;
        EXPECT_EQ(Bar(list_->vScroll)->value, s.top);
    }
    // The bar's own arrows and pages scroll the list.
    SendToCore(host_->host(), list_->vScroll, WM_LBUTTONDOWN, 0,
               PenParam(list_->vScroll->rect.left + 4, list_->vScroll->rect.top + 4));
    SendToCore(host_->host(), list_->vScroll, WM_LBUTTONUP, 0,
               PenParam(list_->vScroll->rect.left + 4, list_->vScroll->rect.top + 4));
    // The press near the bar's top left corner hits its up arrow, taking the top from 15 to 14.
    EXPECT_EQ(list_->topIndex, 14);
}

TEST_F(ListLayout, ALongListScalesItsBarToTenThousandUnits) {
    Make(kFixedRows | kListVScroll);
    Send(LBM_SETTOTALCOUNT, 20000);
    Send(LBM_SETREDRAW, 0);
    for (int i = 0; i < kListDefaultWindowSize; i++) Add("row");
    Send(LBM_SETREDRAW, 1);
    int32_t fit = ListRowsThatFit(list_);
    // 10000 units over 20000 rows give 0.5 units per row, so a scroll by 4 rows moves the bar by
    // 2.
    EXPECT_EQ(Bar(list_->vScroll)->maxValue, static_cast<int32_t>((20000 - fit) * 0.5));
    host_->reports().clear();
    ScrollListRows(host_->host(), list_, 4, 0, 0);
    EXPECT_EQ(Bar(list_->vScroll)->value, 2);
    // A page beyond the loaded rows moves the window and asks for a reload.
    ScrollListRows(host_->host(), list_, 400, 0, 0);
    EXPECT_GT(list_->windowStart, 0);
    auto commands = Commands();
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands.back(), (std::pair<uint32_t, LPARAM>{kListNotifyWindowMove, 0}));
    EXPECT_EQ(Send(LBM_GETREPORTEDSTART), list_->windowStart);
    // The position in the whole list is the window start plus the top within the loaded rows, here
    // 4 + 400, however the move is split between them.
    EXPECT_EQ(list_->windowStart + list_->topIndex, 404);
}

TEST_F(ListLayout, HorizontalScrollingStaysInRangeAndReportsItsOffset) {
    Make(kFixedRows | kListHScroll);
    EXPECT_EQ(Send(LBM_SETEXTENT, 400), 2);  // hidden before, shown after
    host_->reports().clear();
    EXPECT_EQ(ScrollListHorizontally(host_->host(), list_, -1, 3), 0);
    EXPECT_TRUE(Commands().empty());
    // One step in mode 3 is 4 pixels, whereas mode 5 sets the offset itself and is cut to the
    // range.
    ScrollListHorizontally(host_->host(), list_, 1, 3);
    EXPECT_EQ(list_->hOffset, 4);
    ScrollListHorizontally(host_->host(), list_, 1000, 5);
    EXPECT_EQ(list_->hOffset, list_->hScrollRange);
    EXPECT_EQ(list_->hScrollRange, 400 - InnerWidth(list_));
    EXPECT_EQ(Commands().back(), (std::pair<uint32_t, LPARAM>{kListNotifyHScrolled, list_->hScrollRange}));
    EXPECT_EQ(Send(LBM_SETEXTENT, 10), 1);  // shown before, hidden after
}

TEST_F(ListLayout, RowRectanglesFollowTheTopAndTheColumns) {
    Make(kFixedRows);
    int32_t h = list_->itemHeight;
    for (int i = 0; i < 30; i++) Add("row");
    RECT r;
    ASSERT_EQ(GetListRowRect(list_, 2, &list_->inner, &r), 1);
    EXPECT_EQ(r.top, list_->inner.top + 2 * h);
    Send(LBM_SETTOPINDEX, 25);
    // Row 2 now lies above the top, so there is no visible rectangle to give.
    EXPECT_EQ(GetListRowRect(list_, 2, &list_->inner, &r), 0);
    EXPECT_EQ(Send(LBM_GETTOPINDEX), 25);

    Make(kFixedRows | kListMultiColumn);
    Send(LBM_SETCOLUMNS, 0, 3 | 4 << 16);
    EXPECT_EQ(InnerHeight(list_), 4 * list_->itemHeight);
    ASSERT_EQ(GetListRowRect(list_, 5, &list_->inner, &r), 1);
    EXPECT_EQ(r.left, list_->inner.left + list_->columnWidth);
    EXPECT_EQ(r.top, list_->inner.top + list_->itemHeight);
}

}  // namespace
