// Window classes, windows, cursors, icons, bitmaps and libraries with 8-bit
// names and texts, and the few rules every window of the program shares.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

struct WindowClassRecord {
    UINT style;
    WNDPROC windowProc;
    int classExtra;
    int windowExtra;
    HINSTANCE instance;
    HICON icon;
    HCURSOR cursor;
    HBRUSH background;
    const char* menuName;
    const char* className;
};

constexpr DWORD kStyleModalFrame = 0x8000;  // the program's request for a modal frame
constexpr int kArrowCursor = 32512;
constexpr int kWaitCursor = 32514;

ATOM RegisterAppWindowClass(const WindowClassRecord* record);
// A class redrawn whole when its size changes, with the arrow cursor; 1 when
// registered now or before.
int RegisterRedrawnWindowClass(HINSTANCE instance, const char* className, WNDPROC windowProc, HBRUSH background);
// className is an 8-bit name, or an atom when its value is below 0xC000.
int GetClassInfoNarrow(HINSTANCE instance, const char* className, WindowClassRecord* record);
HWND CreateAppWindow(const char* className, const char* title, DWORD style, int x, int y, int width, int height,
                     HWND parent, HMENU menu, HINSTANCE instance, void* parameter);
int GetClassNameNarrow(HWND window, char* buffer, int size);
int GetWindowTextNarrow(HWND window, char* buffer, int size);
void SetWindowTextNarrow(HWND window, const char* text);
int WindowRectangle(HWND window, RECT* out);
int ScreenHeightOutsideFrame();
// bar 0 horizontal, 1 vertical.
void SetScrollBarRange(HWND window, int bar, int32_t minimum, int32_t maximum, int32_t page, int redraw);
int SystemMetric(int index);
DWORD MenuCheckSize();
DWORD SysColour(int index);
int GetTextMetricsNarrow(HDC dc, void* textMetrics);
intptr_t EmptyWindowHook(intptr_t value, HWND window);

HBITMAP LoadBitmapById(HINSTANCE instance, int bitmapId);
HICON LoadAppIcon(HINSTANCE unused, int iconId);
HMODULE LoadLibraryNarrow(const char* path);
FARPROC GetProcAddressNarrow(HMODULE module, const char* entry);

int LoadCursorId(HINSTANCE instance, int id);
HCURSOR LoadAppCursor(HINSTANCE instance, int id);
int GetAppCursor();
int SetAppCursor(int id);
