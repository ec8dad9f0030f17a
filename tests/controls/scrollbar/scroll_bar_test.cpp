/*
 * Drives a scroll bar core with messages and simulated pen strokes, then checks its fields and the
 * reports it sends. The tests with a TestControlHost build the bar with Vertical, stroke it with
 * Pen and read the scroll codes back in order with VScrolls; the last test uses a bar with a
 * window of its own under a recording parent. The host goes on collecting reports until they are
 * cleared, so the counts checked within a test are running totals. Time moves when a test advances
 * it, which makes the repeat intervals exact.
 */
#include "controls/scrollbar/scroll_bar_core.h"

#include <gtest/gtest.h>

#include "controls/core/control_messages.h"
#include "controls/core/control_window.h"
#include "platform/windows/display_facts.h"
#include "tests/support/control_host.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

namespace {

class ScrollBars : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareControlTests(1);
        host_ = std::make_unique<TestControlHost>(0, 0, 200, 200);
    }
    void TearDown() override {
        // The host goes first. The loop then asks for the desktop's first child again after each
        // DestroyWindow, because the previous handle is gone, and ends when no top-level window is
        // left.
        host_.reset();
        while (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD)) DestroyWindow(top);
        QwkTestRunUntilIdle();
    }
    // The bar is 16 wide and 160 high: its first arrow starts at y 10 and its second ends at y
    // 169. Setting the range can itself cause a report, so the list is cleared and a test counts
    // from zero.
    ScrollBarCore* Vertical(int minimum, int maximum) {
        auto* bar = reinterpret_cast<ScrollBarCore*>(
            host_->Add(kItemScrollBar, nullptr, RECT{10, 10, 26, 170}, 7, kScrollVertical));
        SendToCore(host_->host(), &bar->head, SBM_SETRANGE, minimum, maximum);
        host_->reports().clear();
        return bar;
    }
    // Takes a point in the host's coordinates and turns it into screen coordinates for the pen
    // function passed in. The idle run lets the resulting reports arrive before the next check.
    void Pen(void (*action)(int, int), int x, int y) {
        POINT p = host_->ScreenPoint(x, y);
        action(p.x, p.y);
        QwkTestRunUntilIdle();
    }
    std::vector<uint32_t> Scrolls() { return host_->Notifications(nullptr, 0); }
    // Keeps the whole wParam: the low word is the scroll code and, during a drag, the high word is
    // the position. Other reports, such as SBN_ACTIVECHANGED, are left out.
    std::vector<WPARAM> VScrolls() {
        std::vector<WPARAM> codes;
        for (const CoreReport& r : host_->reports())
            if (r.code == WM_VSCROLL) codes.push_back(r.wParam);
        return codes;
    }
    std::unique_ptr<TestControlHost> host_;
};

TEST_F(ScrollBars, AnEmptyRangeMakesTheBarInactiveAndEveryRangeResetsTheValue) {
    ScrollBarCore* bar = Vertical(0, 0);
    EXPECT_EQ(bar->active, 0);
    Pen(QwkTestPenDown, 18, 15);
    Pen(QwkTestPenUp, 18, 15);
    EXPECT_TRUE(VScrolls().empty());
    // Equal ends alone do not make a range empty: 0 to 0 left the bar inactive, 5 to 5 turns it
    // active and reports the change.
    SendToCore(host_->host(), &bar->head, SBM_SETRANGE, 5, 5);
    EXPECT_EQ(bar->active, 1);
    ASSERT_FALSE(host_->reports().empty());
    EXPECT_EQ(host_->reports().back().code, SBN_ACTIVECHANGED);
    EXPECT_EQ(host_->reports().back().wParam, 1u);
    SendToCore(host_->host(), &bar->head, SBM_SETRANGE, 0, 100);
    SendToCore(host_->host(), &bar->head, SBM_SETVALUE, 60, 0);
    EXPECT_EQ(bar->value, 60);
    // The old value 60 does not go to the nearest end, 50, but to the new minimum, 10, which puts
    // the thumb back at the start.
    SendToCore(host_->host(), &bar->head, SBM_SETRANGE, 10, 50);
    EXPECT_EQ(bar->value, 10);
    EXPECT_EQ(bar->thumbOffset, 0);
}

TEST_F(ScrollBars, ThumbSizeFollowsThePageOnlyInTheFlatAndEtchedLooks) {
    const struct {
        uint32_t style;
        int32_t thumb;
    } cases[] = {{1, 16}, {2, 16}, {4, 10}, {8, 10}, {16, 10}};
    for (const auto& c : cases) {
        // Written before the bar of this pass is created, so that its measures are taken under
        // this style.
        TheDisplayFacts()->displayFlags = c.style;
        ScrollBarCore* bar = Vertical(0, 1000);
        SendToCore(host_->host(), &bar->head, SBM_SETPROPORTION, 1000, 1);
        EXPECT_EQ(bar->thumbSize, c.thumb) << c.style;
        // 160 is the bar's height, 170 - 10. With arrows of 16 and a thumb of 10, for example, the
        // travel would be 160 - 32 - 10 + 2 = 120.
        EXPECT_EQ(bar->thumbTravel, 160 - 2 * bar->arrowSize - bar->thumbSize + 2) << c.style;
    }
    TheDisplayFacts()->displayFlags = 4;
    ScrollBarCore* bar = Vertical(0, 10);
    // The thumb becomes longer than the room between the arrows, so by the formula above the
    // travel is at most 1. Even the highest value, 10, then leaves the thumb at the start.
    SendToCore(host_->host(), &bar->head, SBM_SETPROPORTION, 10, 20);
    EXPECT_GT(bar->thumbSize, 160 - 2 * bar->arrowSize);
    SendToCore(host_->host(), &bar->head, SBM_SETVALUE, 10, 0);
    EXPECT_EQ(bar->thumbOffset, 0) << "a travel below 1 clamps the offset";
}

TEST_F(ScrollBars, HoldingAnArrowRepeatsAfter250msThenEvery50msUntilTheRelease) {
    Vertical(0, 100);
    Pen(QwkTestPenDown, 18, 15);
    EXPECT_EQ(VScrolls().size(), 1u);
    // 240 ms fall short of the first delay; the 10 ms that follow complete the 250 and bring the
    // second report.
    QwkTestAdvanceTime(240);
    QwkTestRunUntilIdle();
    EXPECT_EQ(VScrolls().size(), 1u);
    QwkTestAdvanceTime(10);
    QwkTestRunUntilIdle();
    EXPECT_EQ(VScrolls().size(), 2u);
    Pen(QwkTestPenMove, 150, 150);  // off the arrow: still repeating
    for (int i = 0; i < 4; i++) {
        QwkTestAdvanceTime(50);
        QwkTestRunUntilIdle();
    }
    // One report on the press, one after 250 ms and four at 50 ms each make 6, with the first
    // arrow's code 0.
    EXPECT_EQ(VScrolls(), std::vector<WPARAM>(6, 0));
    Pen(QwkTestPenUp, 150, 150);
    // Long enough for ten more repeats, so an unchanged count shows that the release ended them.
    QwkTestAdvanceTime(500);
    QwkTestRunUntilIdle();
    EXPECT_EQ(VScrolls().size(), 6u);
    EXPECT_EQ(host_->host()->timerCore, nullptr);
}

TEST_F(ScrollBars, PagesAndTheSecondArrowReportTheirCodes) {
    ScrollBarCore* bar = Vertical(0, 100);
    SendToCore(host_->host(), &bar->head, SBM_SETVALUE, 50, 0);
    // The thumb's upper edge in host coordinates: bar top, first arrow, offset. It is worked out
    // once for the three strokes, which holds because a page report does not move the thumb until
    // the host sets a new value.
    const int thumbTop = 10 + bar->arrowSize + bar->thumbOffset;
    for (int y : {thumbTop - 5, thumbTop + bar->thumbSize + 5, 168}) {
        Pen(QwkTestPenDown, 18, y);
        Pen(QwkTestPenUp, 18, y);
    }
    EXPECT_EQ(VScrolls(), (std::vector<WPARAM>{2, 3, 1}));
}

TEST_F(ScrollBars, DraggingTheThumbReportsPositionsAndTheReleaseSnapsToTheHostsValue) {
    ScrollBarCore* bar = Vertical(0, 100);
    SendToCore(host_->host(), &bar->head, SBM_SETVALUE, 20, 0);
    const int offset = bar->thumbOffset;
    // Four pixels inside the thumb, so the press takes hold of it instead of paging.
    const int y = 10 + bar->arrowSize + bar->thumbOffset + 4;
    Pen(QwkTestPenDown, 18, y);
    EXPECT_TRUE(VScrolls().empty());
    Pen(QwkTestPenMove, 18, y + 30);
    ASSERT_EQ(VScrolls().size(), 1u);
    // The low word is the drag code 4; the position in the high word has passed the starting value
    // 20 after 30 pixels downwards.
    EXPECT_EQ(VScrolls()[0] & 0xFFFF, 4u);
    EXPECT_GT(VScrolls()[0] >> 16, 20u);
    Pen(QwkTestPenMove, 18, y);
    EXPECT_EQ(VScrolls().size(), 1u) << "back at the press point: nothing to report";
    Pen(QwkTestPenMove, 18, y + 50);
    Pen(QwkTestPenUp, 18, y + 50);
    EXPECT_EQ(bar->thumbOffset, offset) << "the host never answered, so the thumb goes back";
}

TEST_F(ScrollBars, AWindowedBarStartsActiveAndNamesItselfInItsReports) {
    HWND parent = CreateRecordingParent(0, 0, 200, 200);
    HWND bar = CreateControlWindow("VLSCROLLBAR", "", kScrollVertical, RECT{10, 10, 26, 150}, parent, 9);
    ControlWindowRecord* record = ControlWindowRecordOf(bar);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(reinterpret_cast<ScrollBarCore*>(record->core)->active, 1);
    QwkTestRunUntilIdle();
    // The bar ends at y 149, so 145 falls on the second arrow. The parent stands at 0, 0, and the
    // point is passed on without conversion.
    QwkTestPenDown(18, 145);
    QwkTestPenUp(18, 145);
    QwkTestRunUntilIdle();
    ASSERT_FALSE(ParentMessages().empty());
    EXPECT_EQ(ParentMessages()[0].message, static_cast<UINT>(WM_VSCROLL));
    EXPECT_EQ(ParentMessages()[0].wParam, 1u);
    EXPECT_EQ(ParentMessages()[0].lParam, reinterpret_cast<LPARAM>(bar));
    DestroyWindow(parent);
}

}  // namespace
