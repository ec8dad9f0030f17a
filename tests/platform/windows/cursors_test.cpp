#include <gtest/gtest.h>

#include <cstring>

#include "platform/windows/window_utils.h"
#include "shell/app_record.h"
#include "wince/windows.h"

TEST(Cursors, ToolCursorShowsInTheIndicatorWhileNoPointerWasSeen) {
    AppRecord* app = TheAppRecord();
    WindowClassRecord r = {0, DefWindowProcW, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "IndicatorWindow"};
    RegisterAppWindowClass(&r);
    HWND frame = CreateAppWindow("IndicatorWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    app->pointerIndicator =
        CreateAppWindow("STATIC", "", WS_CHILD | SS_BITMAP, 70, 12, 18, 18, frame, nullptr, nullptr, nullptr);
    HDC screen = GetDC(nullptr);
    app->pointerIndicatorBitmap = CreateCompatibleBitmap(screen, 18, 18);
    ReleaseDC(nullptr, screen);
    app->pointerSeen = 0;

    int start = GetAppCursor();
    EXPECT_EQ(SetAppCursor(2102), start);
    EXPECT_EQ(GetAppCursor(), kArrowCursor);
    EXPECT_TRUE(IsWindowVisible(app->pointerIndicator));
    EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessageW(app->pointerIndicator, STM_GETIMAGE, IMAGE_BITMAP, 0)),
              app->pointerIndicatorBitmap);
    EXPECT_EQ(SetAppCursor(kArrowCursor), kArrowCursor);  // already the arrow: nothing changes
    EXPECT_TRUE(IsWindowVisible(app->pointerIndicator));
    SetAppCursor(kWaitCursor);
    EXPECT_EQ(GetAppCursor(), kWaitCursor);
    EXPECT_EQ(SetAppCursor(0), kWaitCursor);
    EXPECT_FALSE(IsWindowVisible(app->pointerIndicator));
    SetAppCursor(2102);
    SetAppCursor(2999);  // a cursor without an icon hides the indicator
    EXPECT_FALSE(IsWindowVisible(app->pointerIndicator));

    // With a real pointer the cursor itself is kept.
    app->pointerSeen = 1;
    SetAppCursor(2104);
    EXPECT_EQ(GetAppCursor(), 2104);
    EXPECT_EQ(SetAppCursor(2104), 2104);

    app->pointerSeen = 0;
    DeleteObject(app->pointerIndicatorBitmap);
    app->pointerIndicator = nullptr;
    app->pointerIndicatorBitmap = nullptr;
    DestroyWindow(frame);
}

TEST(Libraries, OnlyTheProgramFolderIsSearched) {
    AppRecord* app = TheAppRecord();
    char saved[sizeof app->programFolder];
    memcpy(saved, app->programFolder, sizeof saved);
    strcpy(app->programFolder, "\\Program\\");
    const char* refused[] = {"\\tmp\\evil.dll", "\\Program\\sub\\x.dll", "\\Program\\..\\x.dll", "x.dll", "",
                             "\\Program\\"};
    for (const char* path : refused) EXPECT_EQ(LoadLibraryNarrow(path), nullptr) << path;
    EXPECT_EQ(LoadLibraryNarrow(nullptr), nullptr);
    memcpy(app->programFolder, saved, sizeof saved);
}
