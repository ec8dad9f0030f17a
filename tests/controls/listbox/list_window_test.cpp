/*
 * Runs the listbox as a real window and checks what its message handling adds to the core: pen
 * messages follow the capture, notifications reach the parent as WM_COMMAND, and the style can be
 * read and replaced. A recording parent logs what it receives, and ParentNotifications reduces
 * that log to notification codes in order of arrival.
 */
#include <vector>

#include "controls/core/control_core.h"
#include "controls/core/control_window.h"
#include "platform/windows/window_utils.h"
#include "tests/controls/listbox/list_fixture.h"

namespace {

using ListWindow = ListFixture;

std::vector<uint32_t> ParentNotifications() {
    std::vector<uint32_t> codes;
    for (const ParentMessage& m : ParentMessages())
        if (m.message == WM_COMMAND) codes.push_back((m.wParam >> 16) & 0xFFFF);
    return codes;
}

TEST_F(ListWindow, PenMessagesGoToTheCoreThatHoldsTheCapture) {
    HWND parent = CreateRecordingParent(0, 0, 200, 200);
    HWND window = CreateControlWindow("VLLISTBOX", "", kListVScroll, RECT{10, 10, 110, 110}, parent, 7);
    ASSERT_NE(window, nullptr);
    // Thirty rows do not fit in 100 pixels, which is what makes the scroll bar appear.
    for (int i = 0; i < 30; i++) SendMessageW(window, LBM_ADDITEM, 0, reinterpret_cast<LPARAM>("row"));
    ControlWindowRecord* record = ControlWindowRecordOf(window);
    ListBoxCore* list = AsList(record->core);
    ASSERT_TRUE(IsListBarShown(list->vScroll));
    const RECT bar = list->vScroll->rect;
    // A press on the bar's lower arrow gives the bar the capture; the release
    // over the rows goes to the bar, not to the list.
    SendMessageW(window, WM_LBUTTONDOWN, 0, PenParam(bar.left + 4, bar.bottom - 4));
    EXPECT_EQ(record->host.captureCore, list->vScroll);
    // Drops what the insertions and the press logged, so the empty list expected below speaks for
    // the release alone.
    ParentMessages().clear();
    SendMessageW(window, WM_LBUTTONUP, 0, PenParam(20, 20));
    EXPECT_EQ(list->topIndex, 1);
    EXPECT_EQ(list->selection, -1);
    EXPECT_EQ(ParentNotifications(), std::vector<uint32_t>{});
    // A tap on a row reports to the parent.
    SendMessageW(window, WM_LBUTTONDOWN, 0, PenParam(20, 4));
    SendMessageW(window, WM_LBUTTONUP, 0, PenParam(20, 4));
    EXPECT_EQ(list->selection, 1);
    EXPECT_EQ(ParentNotifications(),
              (std::vector<uint32_t>{kListNotifyFocusGained, kListNotifySelChange, kListNotifyReleased}));
    // Windows destroys the child list together with its parent.
    DestroyWindow(parent);
}

TEST_F(ListWindow, TheStyleMessageReadsWithMinusOneAndSetsOtherwise) {
    HWND window =
        CreateAppWindow("VLLISTBOX", "", WS_POPUP | kListSorted, 0, 0, 80, 80, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    const LRESULT style = SendMessageW(window, LBM_STYLE, 0, -1);
    EXPECT_TRUE(style & kListSorted);
    // A second read with the same answer shows that the first did not store -1 as the style.
    EXPECT_EQ(SendMessageW(window, LBM_STYLE, 0, -1), style);
    // Setting answers the previous style. The new one replaces it entirely, so the sorted bit is
    // gone in the read that follows.
    EXPECT_EQ(SendMessageW(window, LBM_STYLE, 0, kListExtended), style);
    EXPECT_EQ(SendMessageW(window, LBM_STYLE, 0, -1), kListExtended);
    DestroyWindow(window);
}

}  // namespace
