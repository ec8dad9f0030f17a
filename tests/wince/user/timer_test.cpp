/*
 * Drives timers with the manual clock: the time is advanced by a known step, the queue is run dry,
 * and then the WM_TIMER messages or the calls of the timer procedure are counted.
 */
#include "window_fixture.h"

namespace {

// Kept at file level because a timer procedure gets no pointer to the test's own data; the test
// clears it before use.
std::vector<UINT_PTR> fired_procs;
void CALLBACK RecordTimer(HWND, UINT, UINT_PTR id, DWORD) { fired_procs.push_back(id); }

}  // namespace

TEST_F(WindowTest, TimersFireOnTimeAndSettingAnIdAgainReplacesIt) {
    HWND w = Frame();
    QwkTestRunUntilIdle();
    Log().clear();
    EXPECT_EQ(SetTimer(w, 7, 100, nullptr), 7u);
    EXPECT_EQ(SetTimer(w, 7, 300, nullptr), 7u);  // replaces the 100 ms timer
    // 150 ms is past the old period of 100 but short of the new 300, so a timer that had not been
    // replaced would show here.
    QwkTestAdvanceTime(150);
    QwkTestRunUntilIdle();
    EXPECT_EQ(MessagesTo(w, {WM_TIMER}).size(), 0u);
    QwkTestAdvanceTime(150);
    QwkTestRunUntilIdle();
    ASSERT_EQ(MessagesTo(w, {WM_TIMER}).size(), 1u);
    QwkTestAdvanceTime(1000);  // several periods late: reported once
    QwkTestRunUntilIdle();
    EXPECT_EQ(MessagesTo(w, {WM_TIMER}).size(), 2u);
    EXPECT_TRUE(KillTimer(w, 7));
    EXPECT_FALSE(KillTimer(w, 7));
    QwkTestAdvanceTime(1000);
    QwkTestRunUntilIdle();
    EXPECT_EQ(MessagesTo(w, {WM_TIMER}).size(), 2u);
}

TEST_F(WindowTest, TimerProceduresAndWindowlessTimers) {
    fired_procs.clear();
    // Without a window the requested id 0 does not count: the returned id is the one to pass to
    // KillTimer.
    UINT_PTR id = SetTimer(nullptr, 0, 10, RecordTimer);
    ASSERT_NE(id, 0u);
    HWND w = Frame();
    SetTimer(w, 3, 10, RecordTimer);
    QwkTestAdvanceTime(10);
    QwkTestRunUntilIdle();
    EXPECT_EQ(fired_procs.size(), 2u);
    EXPECT_EQ(MessagesTo(w, {WM_TIMER}).size(), 0u);  // the procedure took it, not the window
    KillTimer(nullptr, id);
    DestroyWindow(w);  // its timers end with it
    QwkTestAdvanceTime(50);
    QwkTestRunUntilIdle();
    EXPECT_EQ(fired_procs.size(), 2u);
}
