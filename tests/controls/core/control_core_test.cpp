/*
 * Checks the rules control cores keep towards their host: creation by item type, reports to the
 * host callback, sizing, moving, timers, enabling and the lifetime of the host's context. Apart
 * from the size request, which needs a real control window, the tests put cores on a
 * TestControlHost and read back its fields or its window's update rectangle. An idle run paints
 * what is pending, so a test makes one before it measures what a call invalidates.
 */
#include "controls/core/control_core.h"

#include <gtest/gtest.h>

#include "base/memory/pool.h"
#include "controls/core/control_messages.h"
#include "controls/core/control_window.h"
#include "tests/support/control_host.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

namespace {

class ControlCores : public ::testing::Test {
protected:
    void SetUp() override { PrepareControlTests(1); }
    // The loop ends because each pass destroys the first window left on the desktop. It also
    // removes the recording parent that a test leaves behind.
    void TearDown() override {
        while (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD)) DestroyWindow(top);
        QwkTestRunUntilIdle();
    }
    // FALSE asks for no erasing, and reading the rectangle does not validate it, so areas
    // invalidated before the next idle run add up.
    RECT UpdateRect(HWND window) {
        RECT r = {};
        GetUpdateRect(window, &r, FALSE);
        return r;
    }
};

TEST_F(ControlCores, UnknownItemTypesMakeNothing) {
    TestControlHost h(0, 0, 100, 100);
    RECT r = {0, 0, 10, 10};
    for (uint32_t type : {0u, 1u, 10u}) {
        EXPECT_EQ(CreateControlCore(h.host(), nullptr, &r, 1, 0, type, nullptr, nullptr), nullptr) << type;
        // A refused type must cost no pool memory: not even a first chunk exists afterwards.
        EXPECT_EQ(h.host()->pool->firstChunk, nullptr) << type;
    }
}

TEST_F(ControlCores, ANullCallbackReportsToTheDefaultOne) {
    TestControlHost h(0, 0, 100, 100);
    RECT r = {0, 0, 10, 10};
    ControlCore* core = CreateControlCore(h.host(), "x", &r, 1, 0, kItemButton, nullptr, nullptr);
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->hostCallback, DefaultHostCallback);
    // The host window has no parent: the report is dropped.
    EXPECT_EQ(NotifyHost(h.host(), core, WM_COMMAND, 1, 0), 0);
}

TEST_F(ControlCores, ASizeRequestGivesTheWindowAClientAreaOfTheCoresSize) {
    HWND parent = CreateRecordingParent(0, 0, 300, 200);
    HWND button = CreateControlWindow("VLBUTTON", "OK", WS_BORDER, RECT{20, 30, 60, 45}, parent, 5);
    ControlWindowRecord* record = ControlWindowRecordOf(button);
    ASSERT_NE(record, nullptr);
    // Only the core's rectangle changes here; the window follows with the size request. WS_BORDER
    // makes the window larger than its client area, so 120 by 30 has to be measured on the client.
    record->core->rect.right = 120;
    record->core->rect.bottom = 30;
    NotifyHost(&record->host, record->core, CTL_SIZEREQUEST, 0, 0);
    RECT client, outer;
    GetClientRect(button, &client);
    EXPECT_EQ(client.right, 120);
    EXPECT_EQ(client.bottom, 30);
    GetWindowRect(button, &outer);
    POINT corner{outer.left, outer.top};
    ScreenToClient(parent, &corner);
    EXPECT_EQ(corner.x, 20);
    EXPECT_EQ(corner.y, 30);
}

TEST_F(ControlCores, MovingInvalidatesTheNewRectangleAndErasesTheOldOnlyWhenItReachesOut) {
    TestControlHost h(0, 0, 200, 200);
    ControlCore* core = h.Add(kItemStatic, "", RECT{50, 50, 60, 60}, 1, 0);
    QwkTestRunUntilIdle();
    // The old square from 50 to 60 lies inside the new one, so the new one alone covers it.
    RECT bigger = {40, 40, 80, 80};
    MoveCore(h.host(), core, &bigger);
    RECT update = UpdateRect(h.window());
    EXPECT_TRUE(EqualRect(&update, &bigger));
    QwkTestRunUntilIdle();
    // The old square ends at 80 and the new one starts at 100, so both are invalid and their
    // bounding box runs from 40 to 140.
    RECT shifted = {100, 100, 140, 140};
    MoveCore(h.host(), core, &shifted);
    update = UpdateRect(h.window());
    EXPECT_EQ(update.left, 40);
    EXPECT_EQ(update.bottom, 140);
}

TEST_F(ControlCores, OneTimerAtATimeAndEnablingAnEnabledCoreInvalidatesNothing) {
    TestControlHost h(0, 0, 100, 100);
    ControlCore* a = h.Add(kItemStatic, "", RECT{0, 0, 10, 10}, 1, 0);
    ControlCore* b = h.Add(kItemStatic, "", RECT{20, 0, 30, 10}, 2, 0);
    EXPECT_EQ(StartCoreTimer(h.host(), a, 1, 100), 1);
    // The host has one timer slot. A different id is refused while it is taken, but the same id
    // hands it over to the new core.
    EXPECT_EQ(StartCoreTimer(h.host(), b, 2, 100), 0);
    EXPECT_EQ(h.host()->timerCore, a);
    EXPECT_EQ(StartCoreTimer(h.host(), b, 1, 100), 1);
    EXPECT_EQ(h.host()->timerCore, b);
    EXPECT_EQ(StopCoreTimer(h.host(), a, 2), 0);
    // Stopping goes by the id: b holds timer 1, yet the call that names a ends it.
    EXPECT_EQ(StopCoreTimer(h.host(), a, 1), 1);
    EXPECT_EQ(h.host()->timerId, 0u);

    QwkTestRunUntilIdle();
    EnableCore(h.host(), a, 1);
    RECT update = UpdateRect(h.window());
    EXPECT_TRUE(IsRectEmpty(&update));
    EnableCore(h.host(), a, 0);
    EXPECT_TRUE(IsCoreDisabled(a));
    update = UpdateRect(h.window());
    EXPECT_TRUE(EqualRect(&update, &a->rect));
}

TEST_F(ControlCores, TheHostContextLivesUntilTheOutermostCallEnds) {
    TestControlHost h(0, 0, 100, 100);
    {
        HostCallScope outer(h.host());
        ASSERT_NE(GetHostContext(h.host()), nullptr);
        {
            // The nested scope shares the context of the outer one, and its end must not release
            // it while the depth is still above zero.
            HostCallScope inner(h.host());
            EXPECT_EQ(GetHostContext(h.host()), h.host()->context);
        }
        EXPECT_NE(h.host()->context, nullptr);
    }
    EXPECT_EQ(h.host()->context, nullptr);
    EXPECT_EQ(h.host()->callDepth, 0);
}

}  // namespace
