/*
 * Creates cores by item type and gives them what they need from their host: message and report
 * passing, a drawing context, pen capture, a timer and invalidation. Messages go down through
 * SendToCore to the core's handler; reports come back through NotifyHost to its callback, which is
 * DefaultHostCallback when creation was given none. Context, capture and timer are kept in the
 * ControlHost, so the cores of one host share them.
 */
#include "controls/core/control_core.h"

#include "controls/button/button_core.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_messages.h"
#include "controls/edit/edit_core.h"
#include "controls/listbox/list_box_core.h"
#include "controls/listheader/list_header_core.h"
#include "controls/scrollbar/scroll_bar_core.h"
#include "controls/static/static_core.h"
#include "platform/drawing/drawing_context.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {
struct CreatorEntry {
    uint32_t itemType;
    CoreCreator creator;
};
constexpr CreatorEntry kCreators[] = {
    {kItemButton, CreateButtonCore},         {kItemGroupBox, CreateButtonCore},     {kItemEdit, CreateEditCore},
    {kItemStatic, CreateStaticCore},         {kItemScrollBar, CreateScrollBarCore}, {kItemListBox, CreateListBoxCore},
    {kItemListHeader, CreateListHeaderCore}, {kItemComboBox, CreateComboBoxCore},
};
}  // namespace

ControlCore* CreateControlCore(ControlHost* host, const char* text, const RECT* rect, uintptr_t controlId,
                               uint32_t style, uint32_t itemType, ControlCore* ownerCore, HostCallback hostCallback) {
    if (!hostCallback) hostCallback = DefaultHostCallback;
    for (const CreatorEntry& entry : kCreators)
        if (entry.itemType == itemType)
            return entry.creator(host, text, rect, controlId, style, ownerCore, hostCallback);
    return nullptr;
}

int SendToCore(ControlHost* host, ControlCore* core, uint32_t message, WPARAM wParam, LPARAM lParam) {
    return core->handler(host, core, message, wParam, lParam);
}

int NotifyHost(ControlHost* host, ControlCore* core, uint32_t code, WPARAM wParam, LPARAM lParam) {
    return core->hostCallback(host, core, code, wParam, lParam);
}

int NotifyCommand(ControlHost* host, ControlCore* core, uint32_t code, LPARAM lParam) {
    // Both halves are cut to 16 bits, so an id that is a window handle loses its high part here.
    // Id 5 with kNotifyClicked (2) gives 0x00020005.
    WPARAM wParam = (core->controlId & 0xFFFF) | (static_cast<WPARAM>(code & 0xFFFF) << 16);
    return NotifyHost(host, core, WM_COMMAND, wParam, lParam);
}

// Taken on first use and kept, so nested handlers draw into the same context. A null result is not
// remembered: the next call tries again.
DrawingContext* GetHostContext(ControlHost* host) {
    if (!host->context) host->context = BeginDrawing(host->window);
    return host->context;
}

void ReleaseHostContext(ControlHost* host) {
    if (!host->context) return;
    EndDrawing(host->window, host->context);
    host->context = nullptr;
}

HostCallScope::~HostCallScope() {
    // Nested calls take the depth from 1 to 2 and back to 1 without losing the context; only the
    // drop to 0 releases it. The host must outlive the scope, because it is still read here.
    if (--host_->callDepth == 0) ReleaseHostContext(host_);
}

void SetCoreCapture(ControlHost* host, ControlCore* core) {
    host->captureCore = core;
    SetCapture(host->window);
}

void ReleaseCoreCapture(ControlHost* host) {
    ReleaseCapture();
    host->captureCore = nullptr;
}

int StartCoreTimer(ControlHost* host, ControlCore* core, uint32_t timerId, uint32_t intervalMs) {
    // A host runs one timer at a time, so a second id is refused with 0. The running id is
    // accepted even from another core, which then takes over the ticks.
    if (host->timerCore && host->timerId != timerId) return 0;
    host->timerCore = core;
    host->timerId = timerId;
    SetTimer(host->window, timerId, intervalMs, nullptr);
    return 1;
}

int StopCoreTimer(ControlHost* host, ControlCore*, uint32_t timerId) {
    // The core is not compared: the running id alone is enough to stop the timer. Id 0 stands for
    // no timer, so timer ids must be nonzero.
    if (timerId != host->timerId || !host->timerId) return 0;
    host->timerCore = nullptr;
    host->timerId = 0;
    KillTimer(host->window, timerId);
    return 1;
}

void InvalidateCoreRect(ControlHost* host, const RECT* rect, int erase) { InvalidateRect(host->window, rect, erase); }

int EnableCore(ControlHost* host, ControlCore* core, int enable) {
    uint32_t style = enable ? core->style & ~kCoreDisabled : core->style | kCoreDisabled;
    if (style != core->style) {
        core->style = style;
        InvalidateCoreRect(host, &core->rect, TRUE);
    }
    return 1;
}

int MoveCore(ControlHost* host, ControlCore* core, const RECT* newRect) {
    RECT old = core->rect;
    core->rect = *newRect;
    // The old place needs erasing only where it sticks out of the new one. Moving 10..50 to 0..60
    // covers it and skips this; moving it to 20..60 would leave 10..20 behind.
    if (old.left < newRect->left || old.top < newRect->top || old.right > newRect->right ||
        old.bottom > newRect->bottom)
        InvalidateCoreRect(host, &old, TRUE);
    InvalidateCoreRect(host, &core->rect, FALSE);
    return 1;
}

int DestroyHostAuxWindow(ControlHost* host) {
    if (host->auxWindow) {
        DestroyWindow(host->auxWindow);
        host->auxWindow = nullptr;
    }
    return 1;
}

int DefaultHostCallback(ControlHost* host, ControlCore* core, uint32_t code, WPARAM wParam, LPARAM lParam) {
    HWND window = host->window;
    if (code == CTL_FOCUSREQUEST) {
        SetFocus(window);
        return 0;
    }
    if (code == CTL_SIZEREQUEST) {
        RECT outer, client;
        WindowRectangle(window, &outer);
        GetClientRect(window, &client);
        POINT corner{outer.left, outer.top};
        // MoveWindow expects a child's position in its parent's client coordinates; a window
        // without a parent keeps the screen position.
        if (HWND parent = GetParent(window)) ScreenToClient(parent, &corner);
        // The core's right and bottom edges serve as the wanted client size, and the frame is
        // added to them. Right edge 80, outer width 104 and client width 100 give 84.
        int width = core->rect.right + (outer.right - outer.left) - (client.right - client.left);
        int height = core->rect.bottom + (outer.bottom - outer.top) - (client.bottom - client.top);
        MoveWindow(window, corner.x, corner.y, width, height, TRUE);
        return 0;
    }
    HWND parent = GetParent(window);
    if (!parent) return 0;
    return static_cast<int>(SendMessageW(parent, code, wParam, lParam));
}
