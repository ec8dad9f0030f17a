#include "window_fixture.h"

TEST_F(WindowTest, SetFocusSendsKillAndSetFocusInsideTheCall) {
    HWND frame = Frame();
    HWND one = Child(frame, 1, 0, 0, 20, 20);
    HWND two = Child(frame, 2, 30, 0, 20, 20);
    SetFocus(one);
    Log().clear();
    HWND focus_during_kill = nullptr;
    Reaction() = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message == WM_KILLFOCUS) focus_during_kill = GetFocus();
        return false;
    };
    EXPECT_EQ(SetFocus(two), one);
    ASSERT_EQ(Log().size(), 2u);  // both arrived before SetFocus returned
    EXPECT_EQ(Log()[0].hwnd, one);
    EXPECT_EQ(Log()[0].message, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(reinterpret_cast<HWND>(Log()[0].wparam), two);
    EXPECT_EQ(Log()[1].hwnd, two);
    EXPECT_EQ(Log()[1].message, static_cast<UINT>(WM_SETFOCUS));
    EXPECT_EQ(focus_during_kill, one);
    EXPECT_EQ(GetFocus(), two);
    // Hiding or disabling the focus takes the focus away.
    EnableWindow(two, FALSE);
    EXPECT_NE(GetFocus(), two);
    EXPECT_EQ(SetFocus(two), nullptr);  // a disabled window cannot take it
}

TEST_F(WindowTest, ActivationMovesBetweenTopLevelWindows) {
    HWND a = Frame();
    HWND b = Frame();
    EXPECT_EQ(GetActiveWindow(), b);
    Log().clear();
    SetActiveWindow(a);
    std::vector<UINT> to_b = MessagesTo(b, {WM_ACTIVATE});
    ASSERT_EQ(to_b.size(), 1u);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a);  // the default handling of activation takes the focus
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), a);
    // Showing without activation leaves the active window alone.
    HWND quiet = CreateWindowExW(0, kClass, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(quiet, SW_SHOWNOACTIVATE);
    EXPECT_EQ(GetActiveWindow(), a);
    DestroyWindow(a);
    EXPECT_NE(GetActiveWindow(), a);
    EXPECT_TRUE(GetActiveWindow() == b || GetActiveWindow() == quiet);
}

TEST_F(WindowTest, CaptureGetsPenOutsideWithSignedClientCoordinates) {
    HWND frame = Frame(100, 100, 100, 100);
    HWND other = Frame(300, 300, 50, 50);
    QwkTestRunUntilIdle();
    SetCapture(frame);
    Log().clear();
    QwkTestPenMove(90, 80);
    QwkTestPenUp(310, 310);  // over the other window
    QwkTestRunUntilIdle();
    ASSERT_EQ(MessagesTo(frame, {WM_MOUSEMOVE, WM_LBUTTONUP}).size(), 2u);
    EXPECT_EQ(MessagesTo(other, {WM_LBUTTONUP}).size(), 0u);
    for (const Received& r : Log()) {
        if (r.message == WM_MOUSEMOVE && r.hwnd == frame) {
            EXPECT_EQ(GET_X_LPARAM(r.lparam), -10);
            EXPECT_EQ(GET_Y_LPARAM(r.lparam), -20);
        }
    }
    EXPECT_EQ(GetCapture(), frame);
    // WM_CANCELMODE's default handling gives the capture up.
    SendMessageW(frame, WM_CANCELMODE, 0, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(MessagesTo(frame, {WM_CAPTURECHANGED}).size(), 1u);
}

// A press is told to the window under it in that window's client
// coordinates: the caption and the edges of the frames around it are not
// part of them. A press on the caption reaches the frame as a non-client
// press at the screen point.
TEST_F(WindowTest, PenPressesArriveInTheClientCoordinatesOfTheWindowUnderThePen) {
    HWND frame = Frame(20, 30, 200, 150, WS_POPUP | WS_VISIBLE | WS_CAPTION);
    HWND child = Child(frame, 1, 10, 5, 50, 40);
    QwkTestRunUntilIdle();
    const int edge = GetSystemMetrics(SM_CXDLGFRAME);
    const POINT client{20 + edge, 30 + edge + GetSystemMetrics(SM_CYCAPTION)};
    Log().clear();
    QwkTestPenDown(client.x + 10 + 7, client.y + 5 + 9);
    QwkTestPenMove(client.x + 10 + 12, client.y + 5 + 39);
    QwkTestPenUp(client.x + 10 + 12, client.y + 5 + 39);
    QwkTestTap(client.x + 100, client.y);      // the frame's own client area, its first row
    QwkTestTap(client.x + 100, client.y - 2);  // the caption
    QwkTestRunUntilIdle();
    struct Expected {
        HWND hwnd;
        UINT message;
        int x, y;
    };
    const Expected expected[] = {
        {child, WM_LBUTTONDOWN, 7, 9}, {child, WM_MOUSEMOVE, 12, 39},
        {child, WM_LBUTTONUP, 12, 39}, {frame, WM_LBUTTONDOWN, 100, 0},
        {frame, WM_LBUTTONUP, 100, 0}, {frame, WM_NCLBUTTONDOWN, client.x + 100, client.y - 2},
    };
    std::vector<Received> pen;
    for (const Received& r : Log()) {
        if (r.message == WM_LBUTTONDOWN || r.message == WM_MOUSEMOVE || r.message == WM_LBUTTONUP ||
            r.message == WM_NCLBUTTONDOWN)
            pen.push_back(r);
    }
    ASSERT_EQ(pen.size(), std::size(expected));
    for (size_t i = 0; i < pen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pen[i].hwnd, expected[i].hwnd);
        EXPECT_EQ(pen[i].message, expected[i].message);
        EXPECT_EQ(GET_X_LPARAM(pen[i].lparam), expected[i].x);
        EXPECT_EQ(GET_Y_LPARAM(pen[i].lparam), expected[i].y);
    }
    EXPECT_EQ(pen.back().wparam, static_cast<WPARAM>(HTCAPTION));
}

TEST_F(WindowTest, DoubleClicksOnlyForClassesThatAskWithinTheInterval) {
    HWND plain = Frame(0, 0, 100, 100);
    HWND doubles = Frame(200, 0, 100, 100, WS_POPUP | WS_VISIBLE, kDoubleClass);
    QwkTestRunUntilIdle();
    Log().clear();
    QwkTestTap(10, 10);
    QwkTestTap(10, 10);
    QwkTestTap(210, 10);
    QwkTestTap(211, 11);  // second tap near the first
    QwkTestTap(210, 10);  // a third tap starts again
    QwkTestRunUntilIdle();
    QwkTestAdvanceTime(GetDoubleClickTime() + 1);
    QwkTestTap(210, 10);  // too late to pair with the last one
    QwkTestRunUntilIdle();
    EXPECT_EQ(MessagesTo(plain, {WM_LBUTTONDBLCLK}).size(), 0u);
    EXPECT_EQ(MessagesTo(plain, {WM_LBUTTONDOWN}).size(), 2u);
    std::vector<UINT> presses = MessagesTo(doubles, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
    std::vector<UINT> expected{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN, WM_LBUTTONDOWN};
    EXPECT_EQ(presses, expected);
}

TEST_F(WindowTest, PenOverADisabledWindowIsRefused) {
    HWND frame = Frame(0, 0, 100, 100);
    EnableWindow(frame, FALSE);
    QwkTestRunUntilIdle();
    Log().clear();
    int beeps = QwkTestBeepCount();
    QwkTestTap(10, 10);
    QwkTestRunUntilIdle();
    EXPECT_EQ(MessagesTo(frame, {WM_LBUTTONDOWN, WM_LBUTTONUP}).size(), 0u);
    EXPECT_EQ(QwkTestBeepCount(), beeps + 1);
}
