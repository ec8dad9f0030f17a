/*
 * Runs a control window from creation to destruction around a single main core. WM_CREATE builds a
 * pool, a record inside it and the core, then stores the record in window long 0, where later
 * messages find it. Messages are offered to the kind's own handler first, then destroy and paint
 * are dealt with, and the rest is routed to a core or to DefWindowProcW.
 */
#include "controls/core/control_window.h"

#include "base/memory/pool.h"
#include "platform/drawing/drawing_context.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {
constexpr int kMaxWindowText = 512;

// Pool, record and core; NULL (nothing left behind) when any of them cannot be had.
ControlWindowRecord* CreateControlWindowRecord(HWND window, const ControlWindowKind& kind) {
    MemoryPool* pool = CreatePool(1, 1, 4000, 0);
    if (!pool) return nullptr;
    auto* record = static_cast<ControlWindowRecord*>(PoolAlloc(pool, sizeof(ControlWindowRecord)));
    if (!record) {
        FreePool(pool);
        return nullptr;
    }
    record->host.window = window;
    record->host.pool = pool;
    RECT rect;
    GetClientRect(window, &rect);
    char text[kMaxWindowText] = "";
    // The size passed is textLimit + 1, so with this buffer textLimit may be at most 511.
    if (kind.textLimit > 0) GetWindowTextNarrow(window, text, kind.textLimit + 1);
    uint32_t style = static_cast<uint32_t>(GetWindowLongW(window, GWL_STYLE)) & ~kind.styleLeftOut;
    uintptr_t id = kind.controlIdIsWindow ? reinterpret_cast<uintptr_t>(window)
                                          : static_cast<uintptr_t>(static_cast<uint32_t>(GetDlgCtrlID(window)));
    record->core = CreateControlCore(&record->host, kind.textLimit > 0 ? text : nullptr, &rect, id, style,
                                     kind.itemType, nullptr, DefaultHostCallback);
    if (!record->core) {
        FreePool(pool);
        return nullptr;
    }
    // Stored only once the core exists: messages that arrive while it is being made find no record
    // and go to DefWindowProcW.
    SetWindowLongW(window, 0, reinterpret_cast<LONG_PTR>(record));
    return record;
}

// The core releases what lies outside the pool, then the auxiliary window
// and the pool go and window long 0 is cleared.
void DestroyControlWindowRecord(HWND window, ControlWindowRecord* record) {
    // The order matters: the core's handler may still use the record and its pool, and the record
    // itself lies in that pool, so nothing may read it after FreePool. Clearing window long 0
    // sends later messages to DefWindowProcW instead of to freed memory.
    SendToCore(&record->host, record->core, WM_DESTROY, 0, 0);
    DestroyHostAuxWindow(&record->host);
    FreePool(record->host.pool);
    SetWindowLongW(window, 0, 0);
}

// The core paints into the paint context with a transparent background.
LRESULT PaintControlWindow(HWND window, ControlWindowRecord* record) {
    PAINTSTRUCT paint;
    DrawingContext* context = BeginPaintDrawing(window, &paint);
    if (!context) return 0;
    SetContextBackColour(context, kTransparentColour);
    // Unlike the system's WM_PAINT, this one carries parameters: the context in wParam and the
    // paint record in lParam.
    int result = SendToCore(&record->host, record->core, WM_PAINT, reinterpret_cast<WPARAM>(context),
                            reinterpret_cast<LPARAM>(&paint));
    EndPaintDrawing(window, &paint);
    return result;
}

// The range covers pen move, down, up and double tap, 0x0200 to 0x0203.
bool IsPenMessage(UINT message) { return message >= WM_MOUSEMOVE && message <= WM_LBUTTONDBLCLK; }
}  // namespace

LRESULT RunControlWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const ControlWindowKind& kind) {
    if (message == WM_CREATE) {
        ControlWindowRecord* record = CreateControlWindowRecord(window, kind);
        if (!record) return DefWindowProcW(window, message, wParam, lParam);
        // The core's answer becomes the window's answer to WM_CREATE, where -1 makes the creation
        // fail.
        return kind.createGoesToCore ? SendToWindowCore(record, message, wParam, lParam) : 0;
    }
    ControlWindowRecord* record = ControlWindowRecordOf(window);
    if (!record) return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    // This comes before WM_DESTROY and WM_PAINT, so a kind that takes WM_DESTROY here also takes
    // over the cleanup.
    if (kind.ownMessage && kind.ownMessage(window, record, message, wParam, lParam, &result)) return result;
    ControlHost* host = &record->host;
    switch (message) {
        case WM_DESTROY:
            DestroyControlWindowRecord(window, record);
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_PAINT:
            return PaintControlWindow(window, record);
        default:
            break;
    }
    if (!kind.goesToCore(message)) return DefWindowProcW(window, message, wParam, lParam);
    // The capturing core may be a sub-core, which then gets pen messages directly, past the main
    // core. Since goesToCore is asked first, a kind that leaves out WM_TIMER gets no ticks even
    // while a timer core is set.
    if (IsPenMessage(message) && host->captureCore) return SendToCore(host, host->captureCore, message, wParam, lParam);
    if (message == WM_TIMER && host->timerCore) return SendToCore(host, host->timerCore, message, wParam, lParam);
    return SendToWindowCore(record, message, wParam, lParam);
}

ControlWindowRecord* ControlWindowRecordOf(HWND window) {
    return reinterpret_cast<ControlWindowRecord*>(GetWindowLongW(window, 0));
}

int SendToWindowCore(ControlWindowRecord* record, uint32_t message, WPARAM wParam, LPARAM lParam) {
    return SendToCore(&record->host, record->core, message, wParam, lParam);
}

int RegisterControlClass(HINSTANCE instance, const char* className, WNDPROC windowProc, uint32_t classStyle,
                         HCURSOR cursor, HBRUSH background) {
    // The 4 extra bytes are window long 0, which holds the record's pointer.
    WindowClassRecord record = {classStyle, windowProc, 0,          4,       instance,
                                nullptr,    cursor,     background, nullptr, className};
    return RegisterAppWindowClass(&record) ? 1 : 0;
}
