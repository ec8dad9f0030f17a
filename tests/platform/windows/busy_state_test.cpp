/*
 * Checks the nesting counters behind busy sections, background work, text drawing and the load
 * prompt. SetBusyState enters a section when given a window and leaves one when given null. The
 * outermost pair alone changes the cursor, the mouse capture and the status text, so calls have to
 * be balanced. This state is shared by the whole program, and each test therefore returns its
 * counters to 0.
 */
#include "platform/windows/busy_state.h"

#include <gtest/gtest.h>

#include "platform/windows/status_text.h"
#include "platform/windows/window_utils.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

namespace {

// Packs a text number into a pointer, as Windows does with resource numbers. The value is only
// compared as an address and must not be read as a string.
const char* Text(uint16_t number) { return reinterpret_cast<const char*>(static_cast<uintptr_t>(number)); }

HWND PlainWindow() {
    // A class name can be registered only once in a process, and more than one test asks for this
    // window.
    static bool registered = false;
    if (!registered) {
        WindowClassRecord r = {0, DefWindowProcW, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "BusyWindow"};
        RegisterAppWindowClass(&r);
        registered = true;
    }
    return CreateAppWindow("BusyWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
}

TEST(BusyState, NestedSectionsKeepTheWaitCursorAndCaptureUntilTheOutermostLeave) {
    HWND window = PlainWindow();
    SetAppCursor(kArrowCursor);
    SetBusyState(window, 100);
    EXPECT_EQ(GetCapture(), window);
    EXPECT_EQ(GetAppCursor(), kWaitCursor);
    EXPECT_EQ(CurrentStatusText(kStatusMessageField), Text(100));
    // The inner section brings its own text, 200, and its leave brings 300; both are ignored in
    // favour of the outer 100 and 400.
    SetBusyState(window, 200);
    EXPECT_EQ(CurrentStatusText(kStatusMessageField), Text(100));
    SetBusyState(nullptr, 300);
    EXPECT_EQ(GetCapture(), window);
    EXPECT_EQ(GetAppCursor(), kWaitCursor);
    EXPECT_EQ(CurrentStatusText(kStatusMessageField), Text(100));
    SetBusyState(nullptr, 400);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetAppCursor(), kArrowCursor);
    EXPECT_EQ(CurrentStatusText(kStatusMessageField), Text(400));
    // An extra leave leaves the depth at 0.
    SetBusyState(nullptr, 0);
    EXPECT_EQ(BusyDepth(), 0);
    DestroyWindow(window);
}

TEST(BusyState, AnotherWindowsCaptureIsNeitherTakenNorReleased) {
    HWND window = PlainWindow(), other = PlainWindow();
    SetCapture(other);
    SetBusyState(window, 1);
    EXPECT_EQ(GetCapture(), other);
    SetBusyState(nullptr, 0);
    EXPECT_EQ(GetCapture(), other);
    ReleaseCapture();
    DestroyWindow(window);
    DestroyWindow(other);
}

TEST(BusyState, CountersNestAndNeverGoBelowZero) {
    // A resume without a suspend must not count. If it took the counter to -1, two suspends and
    // one resume would give 0, and the check for 1 below would fail.
    ResumeBackgroundWork();
    EXPECT_EQ(IsBackgroundWorkSuspended(), 0);
    SuspendBackgroundWork();
    SuspendBackgroundWork();
    ResumeBackgroundWork();
    EXPECT_EQ(IsBackgroundWorkSuspended(), 1);
    ResumeBackgroundWork();
    EXPECT_EQ(IsBackgroundWorkSuspended(), 0);

    BeginTextDrawing();
    BeginTextDrawing();
    // The return value is the depth still open: 2 becomes 1, then 0, and stays 0 after that.
    EXPECT_EQ(EndTextDrawing(1), 1);
    EXPECT_EQ(EndTextDrawing(1), 0);
    EXPECT_EQ(EndTextDrawing(0), 0);
    EXPECT_EQ(IsTextDrawingActive(), 0);

    BeginLoadPrompt();
    EXPECT_EQ(IsLoadPromptActive(), 1);
    EndLoadPrompt();
    EXPECT_EQ(IsLoadPromptActive(), 0);
}

}  // namespace
