// The clipboard tests' main frame, which renders what the program promised,
// the device clipboard as another program uses it, and a fixture that starts
// and ends every test with both clipboards empty.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/memory/allocator.h"
#include "base/system/program_window.h"
#include "editing/clipboard/clipboard.h"
#include "layout/formatter/layout_device.h"
#include "platform/windows/window_utils.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "views/window/view_context.h"
#include "wince/api/clipboard.h"
#include "wince/api/memory.h"
#include "wince/windows.h"

// Gives the clipboard tests a window that answers for the program's promised formats, and helpers
// that use the device clipboard from outside the program. The fixture makes this window the
// program window before each test. When a promised format is read, the system sends
// WM_RENDERFORMAT, and RenderClipboard is called for that one format; WM_RENDERALLFORMATS calls it
// with format 0 and a second argument of 1. ClipboardBytes can therefore set off rendering in the
// middle of a read.
inline LRESULT CALLBACK ClipboardOwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_RENDERFORMAT) return RenderClipboard(static_cast<uint32_t>(wParam), 0);
    if (message == WM_RENDERALLFORMATS) return RenderClipboard(0, 1);
    return DefWindowProcW(window, message, wParam, lParam);
}

inline HWND ClipboardOwnerWindow() {
    // The static local registers the class and creates the window on the first call only; later
    // tests get the same handle.
    static HWND window = [] {
        WindowClassRecord r = {0,       ClipboardOwnerProc, 0, 0, nullptr, nullptr, nullptr, nullptr,
                               nullptr, "ClipboardOwner"};
        RegisterAppWindowClass(&r);
        return CreateAppWindow("ClipboardOwner", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }();
    return window;
}

// What another program puts on the device's clipboard.
inline void OfferAsOtherProgram(UINT format, const void* bytes, size_t size) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    // Once SetClipboardData succeeds, the block belongs to the clipboard, so it is not freed here.
    HLOCAL block = LocalAlloc(LMEM_FIXED, static_cast<UINT>(size));
    std::memcpy(block, bytes, size);
    EXPECT_NE(SetClipboardData(format, block), nullptr);
    CloseClipboard();
}

inline std::string ClipboardBytes(UINT format) {
    if (!OpenClipboard(nullptr)) return "<not open>";
    std::string bytes;
    // The length is the size of the block, not of a string, so terminating zeros are part of the
    // result.
    if (HANDLE block = GetClipboardData(format)) bytes.assign(static_cast<const char*>(block), LocalSize(block));
    CloseClipboard();
    return bytes;
}

class ClipboardFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        ASSERT_EQ(PrepareWindowlessEditing(), 1);
        SetProgramWindow(ClipboardOwnerWindow());
        EmptyBoth();
    }
    void TearDown() override { EmptyBoth(); }
    static void EmptyBoth() {
        ClearInternalClipboard();
        OpenClipboard(nullptr);
        EmptyClipboard();
        CloseClipboard();
    }
};
