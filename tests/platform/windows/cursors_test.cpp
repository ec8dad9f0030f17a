/*
 * Checks how the program's cursor and its on-screen indicator follow each other, and which library
 * paths are refused. While no pointer has been seen, a tool cursor is shown as a bitmap in the
 * indicator window and the cursor itself stays the arrow; once one has been seen, the cursor
 * itself changes. SetAppCursor returns the previous cursor. Both tests alter shared program state
 * and put it back at the end.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/system/program_folders.h"
#include "platform/windows/pointer_facts.h"
#include "platform/windows/window_utils.h"
#include "wince/windows.h"

TEST(Cursors, ToolCursorShowsInTheIndicatorWhileNoPointerWasSeen) {
    PointerFacts* thePointerFacts = ThePointerFacts();
    WindowClassRecord r = {0, DefWindowProcW, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "IndicatorWindow"};
    RegisterAppWindowClass(&r);
    HWND frame = CreateAppWindow("IndicatorWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    thePointerFacts->pointerIndicator =
        CreateAppWindow("STATIC", "", WS_CHILD | SS_BITMAP, 70, 12, 18, 18, frame, nullptr, nullptr, nullptr);
    HDC screen = GetDC(nullptr);
    thePointerFacts->pointerIndicatorBitmap = CreateCompatibleBitmap(screen, 18, 18);
    ReleaseDC(nullptr, screen);
    thePointerFacts->pointerSeen = 0;

    int start = GetAppCursor();
    EXPECT_EQ(SetAppCursor(2102), start);
    EXPECT_EQ(GetAppCursor(), kArrowCursor);
    EXPECT_TRUE(IsWindowVisible(thePointerFacts->pointerIndicator));
    EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessageW(thePointerFacts->pointerIndicator, STM_GETIMAGE, IMAGE_BITMAP, 0)),
              thePointerFacts->pointerIndicatorBitmap);
    // The indicator has to survive this call: setting the arrow again is no change, so the tool
    // shown before remains visible.
    EXPECT_EQ(SetAppCursor(kArrowCursor), kArrowCursor);  // already the arrow: nothing changes
    EXPECT_TRUE(IsWindowVisible(thePointerFacts->pointerIndicator));
    SetAppCursor(kWaitCursor);
    EXPECT_EQ(GetAppCursor(), kWaitCursor);
    EXPECT_EQ(SetAppCursor(0), kWaitCursor);
    EXPECT_FALSE(IsWindowVisible(thePointerFacts->pointerIndicator));
    // Shows the indicator again first, so that the next call has something to hide.
    SetAppCursor(2102);
    SetAppCursor(2999);  // a cursor without an icon hides the indicator
    EXPECT_FALSE(IsWindowVisible(thePointerFacts->pointerIndicator));

    // With a real pointer the cursor itself is kept.
    thePointerFacts->pointerSeen = 1;
    SetAppCursor(2104);
    EXPECT_EQ(GetAppCursor(), 2104);
    EXPECT_EQ(SetAppCursor(2104), 2104);

    // The facts are shared with other tests, so the pointers are cleared before they can refer to
    // a deleted bitmap or a destroyed window. The indicator is a child and goes with its frame.
    thePointerFacts->pointerSeen = 0;
    DeleteObject(thePointerFacts->pointerIndicatorBitmap);
    thePointerFacts->pointerIndicator = nullptr;
    thePointerFacts->pointerIndicatorBitmap = nullptr;
    DestroyWindow(frame);
}

TEST(Libraries, OnlyTheProgramFolderIsSearched) {
    ProgramFolders* folders = TheProgramFolders();
    char saved[sizeof folders->programFolder];
    memcpy(saved, folders->programFolder, sizeof saved);
    strcpy(folders->programFolder, "\\Program\\");
    // The refused paths differ in kind: another folder, a subfolder, a way out through the parent,
    // a bare name, an empty text, and the folder without a file name.
    const char* refused[] = {"\\tmp\\evil.dll", "\\Program\\sub\\x.dll", "\\Program\\..\\x.dll", "x.dll", "",
                             "\\Program\\"};
    for (const char* path : refused) EXPECT_EQ(LoadLibraryNarrow(path), nullptr) << path;
    EXPECT_EQ(LoadLibraryNarrow(nullptr), nullptr);
    memcpy(folders->programFolder, saved, sizeof saved);
}
