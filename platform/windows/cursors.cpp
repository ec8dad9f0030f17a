// Cursors by resource id; while no mouse pointer has been seen, the tool
// cursor's icon is shown in a small indicator window instead.
#include "platform/windows/pointer_facts.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

// Id of the cursor last set, compared first in SetAppCursor so that a repeated request does
// nothing.
int currentCursorId = 0;

// Gives 0 for a cursor without an icon, which makes ShowInIndicator hide the window; 2102 gives
// 2039.
int IndicatorIcon(int cursorId) {
    static const int kCursorIcons[][2] = {{2102, 2039}, {2104, 2042}, {2103, 2060}, {2105, 8009}, {2109, 2048},
                                          {2110, 2051}, {2111, 2054}, {2112, 2057}, {2243, 8000}, {2244, 8001},
                                          {2149, 2148}, {2150, 2148}, {2221, 2033}, {2222, 2033}};
    for (const auto& pair : kCursorIcons)
        if (pair[0] == cursorId) return pair[1];
    return 0;
}

void ShowArrow() { SetCursor(LoadCursorW(nullptr, IDC_ARROW)); }

void ShowInIndicator(const PointerFacts* pointer, int id) {
    HWND indicator = pointer->pointerIndicator;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (!mem) return;
    // The indicator's own bitmap is drawn on directly, so the previous icon has to be painted
    // white first.
    HGDIOBJ old = SelectObject(mem, pointer->pointerIndicatorBitmap);
    int icon = IndicatorIcon(id);
    if (icon) {
        RECT area = {0, 0, 17, 17};
        FillRect(mem, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // Every load makes a new device icon: it is destroyed once drawn.
        HICON handle = LoadAppIcon(nullptr, icon);
        if (handle) {
            DrawIcon(mem, 0, 0, handle);
            DestroyIcon(handle);
        }
        // The bitmap leaves the memory DC before the control gets it, since a bitmap can be
        // selected into only one DC at a time.
        SelectObject(mem, old);
        SendMessageW(indicator, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(pointer->pointerIndicatorBitmap));
        ShowWindow(indicator, SW_SHOW);
        SetWindowPos(indicator, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    } else {
        SelectObject(mem, old);
        ShowWindow(indicator, SW_HIDE);
    }
    DeleteDC(mem);
    UpdateWindow(indicator);
}

}  // namespace

int LoadCursorId(HINSTANCE, int id) { return id; }

HCURSOR LoadAppCursor(HINSTANCE instance, int id) {
    // The arrow and wait cursors belong to the system and load with a null instance; other ids
    // come from the given module.
    return LoadCursorW(id == kArrowCursor || id == kWaitCursor ? nullptr : instance, MAKEINTRESOURCEW(id));
}

int GetAppCursor() { return currentCursorId; }

// Returns the id that was current before the call, which SetBusyState keeps to restore later. With
// a pointer seen, id 0 changes neither the cursor nor the stored id.
int SetAppCursor(int id) {
    if (id == currentCursorId) return id;
    int previous = currentCursorId;
    // Handled before the pointer test, so the wait cursor appears even when no pointer has been
    // seen.
    if (id == kWaitCursor) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        currentCursorId = kWaitCursor;
        return previous;
    }
    PointerFacts* pointer = ThePointerFacts();
    if (pointer->pointerSeen) {
        if (id != 0 && id != kArrowCursor) {
            currentCursorId = id;
            SetCursor(LoadCursorW(TheProgramFacts()->instance, MAKEINTRESOURCEW(id)));
        } else if (id != 0) {
            currentCursorId = kArrowCursor;
            ShowArrow();
        }
        return previous;
    }
    // The arrow is recorded even when a tool cursor was asked for, because the arrow is what
    // SetCursor gets here. Asking for the same tool again therefore draws the indicator anew.
    currentCursorId = kArrowCursor;
    if (pointer->pointerIndicator && id != 0 && id != kArrowCursor)
        ShowInIndicator(pointer, id);
    else if (pointer->pointerIndicator)
        ShowWindow(pointer->pointerIndicator, SW_HIDE);
    ShowArrow();
    return previous;
}
