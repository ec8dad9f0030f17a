#include "controls/core/control_window.h"

#include "base/memory/pool.h"
#include "platform/drawing/drawing_context.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {
constexpr int kMaxWindowText = 512;
}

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
    SetWindowLongW(window, 0, reinterpret_cast<LONG_PTR>(record));
    return record;
}

ControlWindowRecord* ControlWindowRecordOf(HWND window) {
    return reinterpret_cast<ControlWindowRecord*>(GetWindowLongW(window, 0));
}

void DestroyControlWindowRecord(HWND window, ControlWindowRecord* record) {
    SendToCore(&record->host, record->core, WM_DESTROY, 0, 0);
    DestroyHostAuxWindow(&record->host);
    FreePool(record->host.pool);
    SetWindowLongW(window, 0, 0);
}

LRESULT PaintControlWindow(HWND window, ControlWindowRecord* record) {
    PAINTSTRUCT paint;
    DrawingContext* context = BeginPaintDrawing(window, &paint);
    if (!context) return 0;
    SetContextBackColour(context, kTransparentColour);
    int result = SendToCore(&record->host, record->core, WM_PAINT, reinterpret_cast<WPARAM>(context),
                            reinterpret_cast<LPARAM>(&paint));
    EndPaintDrawing(window, &paint);
    return result;
}

int SendToWindowCore(ControlWindowRecord* record, uint32_t message, WPARAM wParam, LPARAM lParam) {
    return SendToCore(&record->host, record->core, message, wParam, lParam);
}

int RegisterControlClass(HINSTANCE instance, const char* className, WNDPROC windowProc, uint32_t classStyle,
                         HCURSOR cursor, HBRUSH background) {
    WindowClassRecord record = {classStyle, windowProc, 0,          4,       instance,
                                nullptr,    cursor,     background, nullptr, className};
    return RegisterAppWindowClass(&record) ? 1 : 0;
}
