/*
 * Checks the life of a window from creation to destruction, and its place among the others: owner,
 * parent, z-order, geometry and class. Most tests build a few windows with Frame and Child, make
 * one change and ask the API for the result. Where the order of messages matters, they read the
 * shared log, which is cleared after the set-up so that creation messages don't count. A Reaction
 * lambda steps in where a test has to act inside the window procedure.
 */
#include "window_fixture.h"

namespace {

// Only its address matters, as a pointer that can be recognised when it comes back.
int created_marker = 0;

}  // namespace

TEST_F(WindowTest, CreationSendsItsMessagesWithTheCreationParameter) {
    Reaction() = [](HWND, UINT message, WPARAM, LPARAM lparam, LRESULT*) {
        if (message == WM_CREATE) {
            auto* cs = reinterpret_cast<CREATESTRUCTW*>(lparam);
            EXPECT_EQ(cs->lpCreateParams, &created_marker);
            EXPECT_EQ(cs->cx, 200);
        }
        return false;
    };
    HWND w = CreateWindowExW(0, kClass, u"title", WS_POPUP, 5, 6, 200, 100, nullptr, nullptr, nullptr, &created_marker);
    ASSERT_NE(w, nullptr);
    // The style lacks WS_VISIBLE, so no showing, activating or painting messages join these four.
    std::vector<UINT> expected{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE};
    EXPECT_EQ(MessagesTo(w), expected);
    WCHAR text[16];
    EXPECT_EQ(GetWindowTextW(w, text, 16), 5);
    EXPECT_EQ(std::u16string(text), u"title");
    // The count leaves out the terminator: a buffer of 3 holds "ti" and the closing zero.
    EXPECT_EQ(GetWindowTextW(w, text, 3), 2);  // cut to the buffer and terminated
    EXPECT_EQ(std::u16string(text), u"ti");
}

TEST_F(WindowTest, CreateReturningMinusOneRefusesTheWindow) {
    HWND refused = nullptr;
    Reaction() = [&](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT* result) {
        if (message == WM_CREATE) {
            // The handle has to be caught here, because the creating call returns null for a
            // refused window.
            refused = hwnd;
            *result = -1;
            // Returning true keeps DefWindowProcW from answering in place of the -1.
            return true;
        }
        return false;
    };
    EXPECT_EQ(Frame(), nullptr);
    ASSERT_NE(refused, nullptr);
    EXPECT_FALSE(IsWindow(refused));
    // A window that never accepted WM_CREATE is not told WM_DESTROY.
    EXPECT_EQ(MessagesTo(refused, {WM_DESTROY}).size(), 0u);
    EXPECT_EQ(MessagesTo(refused, {WM_NCDESTROY}).size(), 1u);
}

TEST_F(WindowTest, DestroyTakesOwnedWindowsAndChildrenFirst) {
    HWND frame = Frame();
    HWND child = Child(frame, 7, 0, 0, 10, 10);
    HWND grandchild = Child(child, 8, 0, 0, 5, 5);
    HWND owned = CreateWindowExW(0, kClass, u"owned", WS_POPUP, 0, 0, 10, 10, child, nullptr, nullptr, nullptr);
    ASSERT_EQ(GetParent(owned), frame);  // the owner of a pop-up is the top-level window
    // Clears the creation messages. The handles stay usable as plain values for comparing after
    // the windows are gone.
    Log().clear();
    EXPECT_TRUE(DestroyWindow(frame));
    std::vector<HWND> order;
    for (const Received& r : Log()) {
        if (r.message == WM_DESTROY) order.push_back(r.hwnd);
    }
    // The window owned through child goes first, then the tree from the innermost window outwards.
    std::vector<HWND> expected{owned, grandchild, child, frame};
    EXPECT_EQ(order, expected);
    for (HWND h : expected) EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowTest, DestroyingAWindowInsideItsOwnMessageIsSafe) {
    HWND frame = Frame();
    Reaction() = [](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message == WM_USER) {
            DestroyWindow(hwnd);
            EXPECT_EQ(SendMessageW(hwnd, WM_USER + 1, 0, 0), 0);  // gone, but no crash
            // Returning true ends the handling here, so the destroyed handle is not passed on to
            // DefWindowProcW.
            return true;
        }
        return false;
    };
    SendMessageW(frame, WM_USER, 0, 0);
    EXPECT_FALSE(IsWindow(frame));
}

TEST_F(WindowTest, WindowWordsArePointerSizedSlotsByByteOffset) {
    HWND w = Frame();
    LONG_PTR pointer = reinterpret_cast<LONG_PTR>(&created_marker);
    EXPECT_EQ(SetWindowLongW(w, 0, pointer), 0);
    // The offsets are 4 bytes apart, yet each slot holds a whole pointer. Reading all three back
    // after the last write shows that neighbours do not overwrite each other, even with a value of
    // more than 32 bits.
    SetWindowLongW(w, 4, -1);
    SetWindowLongW(w, 8, 0x123456789LL);
    EXPECT_EQ(GetWindowLongW(w, 0), pointer);
    EXPECT_EQ(GetWindowLongW(w, 4), -1);
    EXPECT_EQ(GetWindowLongW(w, 8), 0x123456789LL);
    // 0 is also a valid slot value, so only the last error tells a failure apart, and it must be
    // cleared first.
    SetLastError(0);
    EXPECT_EQ(GetWindowLongW(w, 12), 0);  // past the 12 bytes of the class
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(GetWindowLongW(w, 2), 0);  // not on a word boundary
    EXPECT_EQ(GetWindowLongW(w, GWL_STYLE) & WS_POPUP, static_cast<LONG_PTR>(WS_POPUP));
}

TEST_F(WindowTest, ZOrderWalkAndSetParent) {
    HWND a = Frame();
    HWND b = Frame();  // a newer top-level window comes to the top
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDFIRST), b);
    HWND first = Child(a, 1, 0, 0, 10, 10);
    HWND second = Child(a, 2, 0, 0, 10, 10);  // children keep their creation order
    EXPECT_EQ(GetWindow(a, GW_CHILD), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
    EXPECT_EQ(GetDlgCtrlID(second), 2);
    EXPECT_EQ(GetDlgItem(a, 2), second);
    EXPECT_TRUE(BringWindowToTop(a));
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), a);

    // SetParent returns the former parent, and null when it refuses, as in the last check below.
    EXPECT_EQ(SetParent(second, nullptr), a);  // a child made top-level
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), second);
    EXPECT_FALSE(IsChild(a, second));
    EXPECT_EQ(SetParent(a, first), nullptr);  // a window cannot go inside its own child
}

TEST_F(WindowTest, TopmostWindowsStayAbove) {
    HWND top = Frame();
    // SWP_NOMOVE and SWP_NOSIZE make the four zeros count for nothing, so only the z-order
    // changes.
    SetWindowPos(top, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // A new top-level window would normally come to the top, but here it stops below the topmost
    // one.
    HWND later = Frame();
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), top);
    EXPECT_EQ(GetWindow(top, GW_HWNDNEXT), later);
}

// Owned windows (floating tool strips, dialogs) stay above their owner
// whichever of them is raised or lowered; an unrelated window may come between.
TEST_F(WindowTest, OwnedWindowsStayAboveTheirOwner) {
    HWND owner = Frame(0, 0, 300, 200);
    HWND strip =
        CreateWindowExW(0, kClass, u"strip", WS_POPUP | WS_VISIBLE, 20, 20, 60, 30, owner, nullptr, nullptr, nullptr);
    HWND tool =
        CreateWindowExW(0, kClass, u"tool", WS_POPUP | WS_VISIBLE, 40, 40, 60, 30, strip, nullptr, nullptr, nullptr);
    HWND other = Frame(0, 0, 300, 200);
    // Lists the top-level windows from the top of the z-order to the bottom.
    auto order = [] {
        std::vector<HWND> out;
        for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT))
            out.push_back(w);
        return out;
    };
    // The owners form a chain, tool to strip to owner, so moving owner has to carry both of the
    // others along. other was created last and starts on top.
    ASSERT_EQ(order(), (std::vector<HWND>{other, tool, strip, owner}));
    // Activating the owner raises the whole group above other, with the order inside it kept.
    SetActiveWindow(owner);
    EXPECT_EQ(order(), (std::vector<HWND>{tool, strip, owner, other}));
    // strip is sent to the very bottom but stops directly above its owner, and tool stays above
    // strip.
    SetWindowPos(strip, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(order(), (std::vector<HWND>{tool, strip, owner, other})) << "no lower than its owner";
    // Inserting owner behind other puts it just below that window, and its two owned windows
    // follow it down.
    SetWindowPos(owner, other, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(order(), (std::vector<HWND>{other, tool, strip, owner})) << "lowered with its owner";
    SetWindowPos(other, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(order(), (std::vector<HWND>{tool, strip, owner, other}));
    SetWindowPos(owner, other, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(order(), (std::vector<HWND>{other, tool, strip, owner}));
    // Raised with their owner from under another window, the owned windows repaint.
    QwkTestRunUntilIdle();
    Log().clear();
    // other covers the same 300 by 200 pixels as owner and so hides strip and tool completely;
    // raising the group uncovers both, and each is painted once.
    SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    QwkTestRunUntilIdle();
    EXPECT_EQ(MessagesTo(strip, {WM_PAINT}).size(), 1u);
    EXPECT_EQ(MessagesTo(tool, {WM_PAINT}).size(), 1u);
}

TEST_F(WindowTest, GeometryOfFramesAndClientAreas) {
    HWND frame = Frame(20, 30, 200, 150, WS_POPUP | WS_VISIBLE | WS_CAPTION);
    RECT window, client;
    GetWindowRect(frame, &window);
    GetClientRect(frame, &client);
    // The width of the frame around a captioned window. It is taken off on both sides, and the
    // caption's height comes off the client area once more at the top.
    int edge = GetSystemMetrics(SM_CXDLGFRAME);
    EXPECT_EQ(window.left, 20);
    EXPECT_EQ(client.right, 200 - 2 * edge);
    EXPECT_EQ(client.bottom, 150 - 2 * edge - GetSystemMetrics(SM_CYCAPTION));
    HWND child = Child(frame, 1, 10, 5, 50, 40);
    POINT p{-3, 2};
    ClientToScreen(child, &p);
    // From the left: the frame's position 20, its edge, the child's offset 10 and the point's own
    // -3. The vertical sum adds the caption as well.
    EXPECT_EQ(p.x, 20 + edge + 10 - 3);
    EXPECT_EQ(p.y, 30 + edge + GetSystemMetrics(SM_CYCAPTION) + 5 + 2);
    ScreenToClient(child, &p);
    EXPECT_EQ(p.x, -3);
    // This is the point (5, 5) of the child, which sits at (10, 5) in the frame's client area.
    POINT inside{20 + edge + 15, 30 + edge + GetSystemMetrics(SM_CYCAPTION) + 10};
    EXPECT_EQ(WindowFromPoint(inside), child);
    EnableWindow(child, FALSE);  // a disabled child is passed over
    EXPECT_EQ(WindowFromPoint(inside), frame);
    // Takes client coordinates of the frame and, unlike WindowFromPoint, still finds a disabled
    // child unless CWP_SKIPDISABLED is given.
    EXPECT_EQ(ChildWindowFromPoint(frame, POINT{15, 10}), child);
    EXPECT_EQ(ChildWindowFromPointEx(frame, POINT{15, 10}, CWP_SKIPDISABLED), frame);
    ShowWindow(frame, SW_HIDE);
    // The child's own visible style is not touched; it counts as invisible because its parent is
    // hidden.
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_EQ(WindowFromPoint(inside), GetDesktopWindow());
}

TEST_F(WindowTest, ClassesAreFoundByNameWithoutCaseAndRefuseDuplicates) {
    WNDCLASSW wc{};
    EXPECT_TRUE(GetClassInfoW(nullptr, u"recordingWINDOW", &wc));
    EXPECT_EQ(wc.cbWndExtra, 12);
    EXPECT_EQ(wc.lpfnWndProc, &RecordingProc);
    // wc already holds the registered class and only the case of the name changes, so the refusal
    // comes from the name.
    wc.lpszClassName = u"RECORDINGWINDOW";
    SetLastError(0);
    EXPECT_EQ(RegisterClassW(&wc), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
    HWND w = Frame();
    WCHAR name[8];
    // A buffer of 8 takes 7 characters and the terminator.
    EXPECT_EQ(GetClassNameW(w, name, 8), 7);  // cut to the buffer
    EXPECT_EQ(std::u16string(name), u"Recordi");
    EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
}
