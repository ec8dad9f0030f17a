/*
 * Drives the message loop with simulated keys, pen input and posted messages, and checks which
 * window receives what. The fixture's windows share one procedure, Recording, which appends each
 * message to the global list seen; To(), KeyDowns() and SecondDeliveries() filter that list.
 * Drain() runs the loop until the queue is empty. A test therefore sets up its windows and focus,
 * drains, clears seen, sends its input and only then reads the list. Two further tests cover the
 * window helpers and the scroll bar ranges without the fixture.
 */
#include "platform/windows/message_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "commandbars/keys/key_table.h"
#include "platform/drawing/text_drawing.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/message_loop_flags.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

namespace {

// One message as the window procedure received it, so after whatever the loop changed in it.
struct Seen {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Shared by all windows and tests. Creating windows and moving the focus adds entries too, so it
// is cleared after such steps.
std::vector<Seen> seen;

// Recording alone would not do: the default procedure validates a window on WM_PAINT, and without
// that the same paint would come back on every turn.
LRESULT CALLBACK Recording(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    seen.push_back({window, message, wParam, lParam});
    return DefWindowProcW(window, message, wParam, lParam);
}

// Returns copies in order of arrival, so a result stays valid after seen is cleared.
std::vector<Seen> To(HWND window, UINT message) {
    std::vector<Seen> out;
    for (const Seen& s : seen)
        if (s.window == window && s.message == message) out.push_back(s);
    return out;
}

// Key-downs of one virtual key, and second deliveries of one virtual key.
std::vector<Seen> KeyDowns(HWND window, WPARAM key) {
    std::vector<Seen> out;
    for (const Seen& s : To(window, WM_KEYDOWN))
        if (s.wParam == key) out.push_back(s);
    return out;
}

// The modified key sits in the high word of lParam. The mask keeps its low byte, the virtual key,
// and drops the modifiers: 0x141 becomes 0x41, the letter A.
std::vector<Seen> SecondDeliveries(HWND window, int key) {
    std::vector<Seen> out;
    for (const Seen& s : To(window, kSecondKeyMessage))
        if (((static_cast<uint32_t>(s.lParam) >> 16) & 0xFF) == static_cast<uint32_t>(key)) out.push_back(s);
    return out;
}

class MessageLoop : public ::testing::Test {
protected:
    void SetUp() override {
        QwkTestUseManualClock(TRUE);
        // The three classes differ in name only, so any difference in how the loop treats their
        // windows comes from the class name.
        for (const char* name : {"LoopWindow", "VLDIALOG", "VLEDIT"}) {
            WindowClassRecord r = {CS_DBLCLKS, Recording, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, name};
            RegisterAppWindowClass(&r);
        }
        frame = CreateAppWindow("LoopWindow", "frame", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr, nullptr,
                                nullptr);
        view = CreateAppWindow("LoopWindow", "view", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, frame, nullptr, nullptr,
                               nullptr);
        TheProgramFacts()->frameWindow = frame;
        // Handles the messages left by creating the windows, so that each test begins with an
        // empty record.
        Drain();
        seen.clear();
    }
    // The idle target and the flags belong to the whole program and would reach into the next
    // test. The windows are destroyed before the last drain, so that messages they leave behind
    // are used up here.
    void TearDown() override {
        SetIdleTargetWindow(nullptr);
        TheMessageLoopFlags()->keyCapture = 0;
        while (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD)) DestroyWindow(top);
        Drain();
        seen.clear();
    }
    // Handles everything queued without waiting.
    void Drain(const KeyTable* table = nullptr) {
        // The limit ends the test even if some message keeps coming back, such as a paint that is
        // never validated.
        for (int i = 0; i < 1000; i++) {
            // Set on each round, so that a handler that changed the flag cannot make the next turn
            // wait.
            TheMessageLoopFlags()->waitAllowed = 0;
            MSG msg;
            // Only looks: the message stays queued, because ProcessOneMessage has to retrieve it
            // itself.
            if (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) break;
            ProcessOneMessage(frame, table);
        }
    }
    // The device converts queued input ahead of its retrieval, so modifiers
    // are pressed and released with the queue handled in between.
    void Press(BYTE key, UINT modifiers, const KeyTable* table = nullptr) {
        HoldModifiers(modifiers, true, table);
        QwkTestKeyDown(key);
        Drain(table);
        QwkTestKeyUp(key);
        Drain(table);
        HoldModifiers(modifiers, false, table);
    }
    void HoldModifiers(UINT modifiers, bool down, const KeyTable* table = nullptr) {
        // The place in this array is the bit number in the modifier mask: bit 0 is Shift, bit 1
        // Ctrl and bit 2 Alt, so a mask of 6 presses Ctrl and then Alt.
        const BYTE keys[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
        for (int i = 0; i < 3; i++) {
            if (!(modifiers & (1u << i))) continue;
            if (down)
                QwkTestKeyDown(keys[i]);
            else
                QwkTestKeyUp(keys[i]);
            Drain(table);
        }
    }
    HWND frame = nullptr, view = nullptr;
};

}  // namespace

TEST_F(MessageLoop, PendingPaintComesBeforeTheIdleTurn) {
    SetIdleTargetWindow(frame);
    TheMessageLoopFlags()->waitAllowed = 1;  // an idle target means looking, never waiting
    InvalidateRect(view, nullptr, FALSE);
    // One call does both: it paints the child window and then still gives the frame its idle
    // message.
    EXPECT_EQ(ProcessOneMessage(frame, nullptr), 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].window, view);
    EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_PAINT));
    EXPECT_EQ(seen[1].window, frame);
    EXPECT_EQ(seen[1].message, kIdleMessage);

    // A top-level window that needs painting takes the turn from idle work.
    seen.clear();
    InvalidateRect(frame, nullptr, FALSE);
    EXPECT_EQ(ProcessOneMessage(frame, nullptr), 0);
    EXPECT_EQ(To(frame, WM_PAINT).size(), 1u);
    EXPECT_EQ(To(frame, kIdleMessage).size(), 0u);
    seen.clear();
    // With the frame painted, the idle message that was put off comes on the next turn.
    EXPECT_EQ(ProcessOneMessage(frame, nullptr), 0);
    EXPECT_EQ(To(frame, kIdleMessage).size(), 1u);
}

TEST_F(MessageLoop, NothingWaitsOnceTheProgramsWindowsArePainted) {
    // Invalidating the whole screen leaves the device's own desktop stale
    // too; the idle turn must not be told that a message waits for it.
    SetIdleTargetWindow(frame);
    TheMessageLoopFlags()->waitAllowed = 0;
    InvalidateRect(nullptr, nullptr, TRUE);
    // A few turns, so that the program's own windows are painted before the question is asked.
    for (int i = 0; i < 3; i++) ProcessOneMessage(frame, nullptr);
    EXPECT_EQ(IsMessageWaiting(), 0);
    // The counterpart: a message that is really queued for the program must still be reported.
    PostMessageW(frame, WM_USER + 3, 0, 0);
    EXPECT_EQ(IsMessageWaiting(), 1);
}

TEST_F(MessageLoop, PenTapWithAltArrivesAsTheRightButton) {
    // Alt stays down until the pen has tapped and moved, since it is what turns the taps into
    // right-button messages.
    HoldModifiers(QWK_MOD_ALT, true);
    QwkTestTap(50, 50);
    Drain();
    QwkTestPenMove(60, 60);
    Drain();
    HoldModifiers(QWK_MOD_ALT, false);
    auto down = To(view, WM_RBUTTONDOWN), up = To(view, WM_RBUTTONUP), moves = To(view, WM_MOUSEMOVE);
    ASSERT_EQ(down.size(), 1u);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_TRUE(down[0].wParam & 0x4000);
    EXPECT_TRUE(up[0].wParam & 0x4000);
    EXPECT_TRUE(To(view, WM_LBUTTONDOWN).empty());
    ASSERT_FALSE(moves.empty());
    EXPECT_TRUE(moves.back().wParam & 0x4000);
    // The view begins at 10,10 in a frame at 0,0, so a result of 60,60 is the pen's place on the
    // screen and not one counted from the view's corner.
    POINT last;
    GetLastMousePosition(&last);
    EXPECT_EQ(last.x, 60);
    EXPECT_EQ(last.y, 60);
}

TEST_F(MessageLoop, KeyDownsAreDeliveredASecondTimeWithTheirModifiedKey) {
    struct Case {
        BYTE key;
        UINT modifiers;
        int capture;
        int secondCode;  // 0: not delivered again
    };
    // The second code is the virtual key with the modifiers above its low byte: Shift+A is 0x100 +
    // 0x41 and Alt+Up is 0x400 + 0x26. F2 and Alt+Left stand here twice because they are delivered
    // again only while keys are being captured; F4, F10 and Down are delivered again without that.
    const Case cases[] = {
        {'A', 0, 0, 0},
        {'A', QWK_MOD_SHIFT, 0, 0x141},
        {0x71, 0, 0, 0},                // F2
        {0x71, 0, 1, 0x71},             // F2 while a shortcut field listens
        {0x73, 0, 0, 0x73},             // F4
        {0x79, 0, 0, 0x79},             // F10
        {0x26, QWK_MOD_ALT, 0, 0x426},  // Up with Alt
        {0x28, 0, 0, 0x28},             // Down
        {0x25, QWK_MOD_ALT, 0, 0},      // Alt+Left
        {0x25, QWK_MOD_ALT, 1, 0x425},
    };
    SetFocus(view);
    for (const Case& k : cases) {
        TheMessageLoopFlags()->keyCapture = k.capture;
        // Uses up what the previous case or the change of focus left, so that only this key's
        // messages are counted.
        Drain();
        seen.clear();
        Press(k.key, k.modifiers);
        auto second = SecondDeliveries(view, k.key);
        if (k.secondCode == 0) {
            EXPECT_TRUE(second.empty()) << int(k.key);
        } else {
            ASSERT_EQ(second.size(), 1u) << int(k.key);
            EXPECT_EQ(second[0].wParam, 0u);
            // The code fills the high word and the low word is 0, so Shift+A arrives as
            // 0x01410000.
            EXPECT_EQ(static_cast<uint32_t>(second[0].lParam), static_cast<uint32_t>(k.secondCode) << 16);
        }
    }
}

TEST_F(MessageLoop, BoundKeysGoToTheTargetAsCommandsAndEditFieldsKeepTheirChords) {
    KeyTable* table = AllocKeyTable(10);
    // Binding a key can move the table when it grows, so the returned pointer replaces the old one
    // each time.
    table = SetKeyBinding(table, kKeyCtrl | 'B', 5001);
    table = SetKeyBinding(table, kKeyCtrl | 'C', 5002);
    SetFocus(view);
    Press('B', QWK_MOD_CTRL, table);
    auto commands = To(frame, WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, 5001u);
    // The command takes the place of the key: the window with the focus gets neither the key-down
    // nor a character from it.
    EXPECT_TRUE(KeyDowns(view, 'B').empty());
    EXPECT_TRUE(To(view, WM_CHAR).empty());

    HWND edit = CreateAppWindow("VLEDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, frame, nullptr, nullptr, nullptr);
    SetFocus(edit);
    Drain(table);
    seen.clear();
    // Both chords are bound, but the field keeps Ctrl+C for itself, so 5002 is never sent. Ctrl+B
    // still becomes a command, which shows that only certain chords are left to the field.
    Press('C', QWK_MOD_CTRL, table);
    Press('B', QWK_MOD_CTRL, table);
    commands = To(frame, WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, 5001u);
    EXPECT_EQ(KeyDowns(edit, 'C').size(), 1u);  // Ctrl+C reached the field
    EXPECT_TRUE(KeyDowns(edit, 'B').empty());
    FreeKeyTable(table);
}

TEST_F(MessageLoop, ReleaseAfterADoubleTapInADialogIsDroppedElsewhere) {
    HWND dialog =
        CreateAppWindow("VLDIALOG", "", WS_POPUP | WS_VISIBLE, 300, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    Drain();
    seen.clear();
    PostMessageW(dialog, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(frame, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    TheMessageLoopFlags()->waitAllowed = 0;
    // The first turn handles the double-tap and returns 1 with the release still queued. The
    // second takes the release without delivering it and returns 0.
    EXPECT_EQ(ProcessOneMessage(frame, nullptr), 1);
    EXPECT_EQ(ProcessOneMessage(frame, nullptr), 0);
    EXPECT_TRUE(To(frame, WM_LBUTTONUP).empty());

    // After a double-tap in any other window the release is delivered.
    PostMessageW(view, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(frame, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Drain();
    EXPECT_EQ(To(frame, WM_LBUTTONUP).size(), 1u);
}

TEST_F(MessageLoop, QuitEndsTheLoopAndTextOutputHoldsMessagesBack) {
    PostMessageW(frame, WM_USER + 7, 0, 0);
    BeginTextDrawing();
    TheMessageLoopFlags()->waitAllowed = 0;
    // While text is being drawn the turn returns 1 but leaves the message in the queue, and
    // IsMessageWaiting still reports it.
    EXPECT_EQ(ProcessOneMessage(frame, nullptr), 1);
    EXPECT_TRUE(To(frame, WM_USER + 7).empty());
    EXPECT_TRUE(IsMessageWaiting());
    EndTextDrawing(0);

    // The quit is retrieved after messages already posted, so the message held back above is
    // delivered before the loop returns.
    PostQuitMessage(0);
    RunMessageLoop(frame, nullptr);
    EXPECT_EQ(To(frame, WM_USER + 7).size(), 1u);
    // The flag was cleared: a later loop runs again until its own quit.
    PostMessageW(frame, WM_USER + 8, 0, 0);
    PostQuitMessage(0);
    RunMessageLoop(frame, nullptr);
    EXPECT_EQ(To(frame, WM_USER + 8).size(), 1u);
}

TEST(Windows, ModalFrameStyleAndTheScreenRectangle) {
    WindowClassRecord r = {0, DefWindowProcW, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "PlainWindow"};
    ASSERT_NE(RegisterAppWindowClass(&r), 0);
    WindowClassRecord back = {};
    ASSERT_NE(GetClassInfoNarrow(nullptr, "PlainWindow", &back), 0);
    EXPECT_EQ(back.windowProc, r.windowProc);
    HWND w =
        CreateAppWindow("PlainWindow", "T\xE4tel", WS_POPUP | 0x8000, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    // The 0x8000 passed to CreateAppWindow is not kept in the window's style; the extended style
    // is where its effect shows.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(w, GWL_STYLE)) & 0x8000, 0u);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(w, GWL_EXSTYLE)), 0x80000101u);
    char title[16];
    // The length leaves out the closing zero, and \xE4 is a single byte, which makes five.
    EXPECT_EQ(GetWindowTextNarrow(w, title, sizeof title), 5);
    EXPECT_STREQ(title, "T\xE4tel");
    char name[41];
    GetClassNameNarrow(w, name, sizeof name);
    EXPECT_STREQ(name, "PlainWindow");
    DestroyWindow(w);
    // A message can still name a window destroyed before it was handled.
    std::fill(std::begin(name), std::end(name), 'x');
    // The buffer was filled with x, so an empty name proves that the failing call wrote the
    // closing zero and did not leave old text standing.
    EXPECT_EQ(GetClassNameNarrow(w, name, sizeof name), 0);
    EXPECT_STREQ(name, "");

    RECT screen;
    EXPECT_EQ(WindowRectangle(nullptr, &screen), 1);
    // The right and bottom edges are the last pixels inside the screen: a width of 240 gives 239.
    EXPECT_EQ(screen.right, GetSystemMetrics(SM_CXSCREEN) - 1);
    EXPECT_EQ(screen.bottom, GetSystemMetrics(SM_CYSCREEN) - 1);
    EXPECT_EQ(SystemMetric(SM_CXFRAME), 4);
    // The size is packed as 12 in the low word and 12 in the high word.
    EXPECT_EQ(MenuCheckSize(), 0x000C000Cu);
}

namespace {

int relayoutRequests = 0;

LRESULT CALLBACK CountRelayouts(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == kRelayoutFrameMessage) relayoutRequests++;
    return DefWindowProcW(w, m, wp, lp);
}

}  // namespace

TEST(Windows, ScrollBarRangesFollowTheOptionsAndThePageSize) {
    DisplayFacts* theDisplayFacts = TheDisplayFacts();
    ProgramFacts* program = TheProgramFacts();
    // These settings belong to the whole program, so they are put back at the end of the test.
    const uint32_t oldOptions = theDisplayFacts->scrollBarOptions, oldDisplay = theDisplayFacts->displayFlags;
    HWND oldFrame = program->frameWindow;
    WindowClassRecord r = {0, CountRelayouts, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "ScrollingWindow"};
    RegisterAppWindowClass(&r);
    HWND w = CreateAppWindow("ScrollingWindow", "", WS_POPUP | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 0, 0, 120, 120,
                             nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    // Relayout requests go to the frame window, so this window has to stand in as the frame for
    // its procedure to count them.
    program->frameWindow = w;
    // Bar 1 is the vertical one. Option 0x1 allows the horizontal bar and 0x2 the vertical one; a
    // bar that is not allowed gets the range 0 to 0. Display flag 0x10 turns on page sizes for the
    // vertical bar and 0x100 for the horizontal one, and the maximum then becomes 100 + 10 = 110.
    struct Case {
        uint32_t options, display;
        int bar;
        int expectedMin, expectedMax;
        UINT expectedPage;
    } cases[] = {
        {0x1 | 0x2, 0, 1, 5, 100, 0},      // plain range
        {0x1, 0, 1, 0, 0, 0},              // vertical bar switched off
        {0x2, 0, 0, 0, 0, 0},              // horizontal bar switched off
        {0x1 | 0x2, 0x10, 1, 5, 110, 10},  // page-sized: the page is added to the maximum
        {0x1 | 0x2, 0x100, 0, 5, 110, 10},
    };
    for (const Case& k : cases) {
        theDisplayFacts->scrollBarOptions = k.options;
        theDisplayFacts->displayFlags = k.display;
        SetScrollBarRange(w, k.bar, 5, 100, 10, FALSE);
        SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
        ASSERT_TRUE(GetScrollInfo(w, k.bar ? SB_VERT : SB_HORZ, &info));
        EXPECT_EQ(info.nMin, k.expectedMin) << k.options << " " << k.display;
        EXPECT_EQ(info.nMax, k.expectedMax) << k.options << " " << k.display;
        if (k.display) {
            EXPECT_EQ(info.nPage, k.expectedPage);
        }
    }
    // A pending relayout of the frame is asked for once.
    relayoutRequests = 0;
    // Bit 0x4 marks the pending relayout. The first call sends the request and clears the bit, 0x6
    // becoming 0x2, so the second call has nothing to ask for.
    theDisplayFacts->scrollBarOptions = 0x2 | 0x4;
    SetScrollBarRange(w, 1, 0, 50, 5, FALSE);
    SetScrollBarRange(w, 1, 0, 50, 5, FALSE);
    EXPECT_EQ(relayoutRequests, 1);
    EXPECT_EQ(theDisplayFacts->scrollBarOptions, 0x2u);

    theDisplayFacts->scrollBarOptions = oldOptions;
    theDisplayFacts->displayFlags = oldDisplay;
    // The old frame is put back before the window is destroyed, so that the program facts never
    // name a dead window.
    program->frameWindow = oldFrame;
    DestroyWindow(w);
}

// Keys typed ahead (a script, a fast typist) reach the window that has the
// focus when each is taken, as when a dialog opens between two of them.
TEST_F(MessageLoop, TypedAheadKeysGoToTheFocusOfTheirOwnTurn) {
    HWND other = CreateAppWindow("LoopWindow", "other", WS_CHILD | WS_VISIBLE, 120, 10, 50, 50, frame, nullptr,
                                 nullptr, nullptr);
    SetFocus(view);
    Drain();
    seen.clear();
    QwkTestChar('a');
    QwkTestChar('b');
    TheMessageLoopFlags()->waitAllowed = 0;
    // Exactly one turn, which takes the first character while the view has the focus. The second
    // is still queued when the focus moves.
    ProcessOneMessage(frame, nullptr);
    SetFocus(other);
    Drain();
    const std::vector<Seen> toView = To(view, WM_CHAR), toOther = To(other, WM_CHAR);
    ASSERT_EQ(toView.size(), 1u);
    EXPECT_EQ(toView[0].wParam, static_cast<WPARAM>('a'));
    ASSERT_EQ(toOther.size(), 1u);
    EXPECT_EQ(toOther[0].wParam, static_cast<WPARAM>('b'));
}
