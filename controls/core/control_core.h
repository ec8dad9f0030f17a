// Windowless control cores and the hosts that drive them: a core draws into
// its host's window, takes its messages from the host (SendToCore) and
// reports back (NotifyHost). One host holds one core (a control's own window)
// or many (a dialog or a control strip); a core may own sub-cores that report
// to it before it reports to the host.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct ControlHost;
struct ControlCore;
struct DrawingContext;
struct MemoryPool;

typedef int (*CoreHandler)(ControlHost* host, ControlCore* core, uint32_t message, WPARAM wParam, LPARAM lParam);
typedef int (*HostCallback)(ControlHost* host, ControlCore* core, uint32_t code, WPARAM wParam, LPARAM lParam);

// Item types.
constexpr uint32_t kItemButton = 2;
constexpr uint32_t kItemComboBox = 3;
constexpr uint32_t kItemListBox = 4;
constexpr uint32_t kItemEdit = 5;
constexpr uint32_t kItemGroupBox = 6;
constexpr uint32_t kItemStatic = 7;
constexpr uint32_t kItemScrollBar = 8;
constexpr uint32_t kItemListHeader = 9;

constexpr uint32_t kCoreDisabled = 0x08000000;  // WS_DISABLED, for every kind

// The head of every core; each kind appends its own state.
struct ControlCore {
    uint32_t itemType;
    uintptr_t controlId;  // low 16 bits go into WM_COMMAND reports; a window's own handle for a scroll-bar window
    RECT rect;            // host client pixels, right and bottom exclusive
    uint32_t style;
    ControlCore* ownerCore;
    CoreHandler handler;
    HostCallback hostCallback;
};

// A dialog record begins with these nine fields in this order.
struct ControlHost {
    HWND window;
    MemoryPool* pool;
    DrawingContext* context;  // held only while a core handler runs
    int32_t callDepth;
    ControlCore* captureCore;
    ControlCore* timerCore;
    void* owner;
    uint32_t timerId;
    HWND auxWindow;
};

// Window long 0 of a control's own window.
struct ControlWindowRecord {
    ControlCore* core;
    ControlHost host;
};

// The owner-draw request (CTL_OWNERDRAW).
struct DrawItemRecord {
    uint32_t controlKind;  // 2 listbox, 3 combobox, 4 button
    uint32_t controlId;
    uint32_t itemIndex;
    uint32_t action;  // 1 item, 3 whole button, 4 focus only
    uint32_t state;   // 1 selected or pressed, 4 disabled, 8 checked, 0x10 focused
    HWND window;
    DrawingContext* context;
    RECT rect;
    uintptr_t itemData;
};

// The measure request (CTL_MEASUREITEM).
struct MeasureItemRecord {
    uint32_t controlKind;
    uint32_t controlId;
    uint32_t itemIndex;
    uint32_t width;
    uint32_t height;
    uintptr_t itemData;
};

// The creator of each kind takes the same arguments.
typedef ControlCore* (*CoreCreator)(ControlHost* host, const char* text, const RECT* rect, uintptr_t controlId,
                                    uint32_t style, ControlCore* ownerCore, HostCallback hostCallback);

// A new core of the item type, or NULL (unknown type, no memory). text is an
// 8-bit text, NULL or a resource text number below 0x10000; NULL callback
// means DefaultHostCallback.
ControlCore* CreateControlCore(ControlHost* host, const char* text, const RECT* rect, uintptr_t controlId,
                               uint32_t style, uint32_t itemType, ControlCore* ownerCore, HostCallback hostCallback);

int SendToCore(ControlHost* host, ControlCore* core, uint32_t message, WPARAM wParam, LPARAM lParam);
int NotifyHost(ControlHost* host, ControlCore* core, uint32_t code, WPARAM wParam, LPARAM lParam);
// WM_COMMAND with the control id in the low and the code in the high half.
int NotifyCommand(ControlHost* host, ControlCore* core, uint32_t code, LPARAM lParam = 0);

// Host services.
DrawingContext* GetHostContext(ControlHost* host);
void SetCoreCapture(ControlHost* host, ControlCore* core);
void ReleaseCoreCapture(ControlHost* host);
int StartCoreTimer(ControlHost* host, ControlCore* core, uint32_t timerId, uint32_t intervalMs);
int StopCoreTimer(ControlHost* host, ControlCore* core, uint32_t timerId);
int EnableCore(ControlHost* host, ControlCore* core, int enable);
int MoveCore(ControlHost* host, ControlCore* core, const RECT* newRect);
int DestroyHostAuxWindow(ControlHost* host);
void InvalidateCoreRect(ControlHost* host, const RECT* rect, int erase);
int DefaultHostCallback(ControlHost* host, ControlCore* core, uint32_t code, WPARAM wParam, LPARAM lParam);

inline bool IsCoreDisabled(const ControlCore* core) { return (core->style & kCoreDisabled) != 0; }
// Pen position of a pen message: signed 16-bit halves of lParam.
inline POINT PenPoint(LPARAM lParam) {
    return POINT{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
}
inline LPARAM PenParam(int x, int y) {
    return static_cast<LPARAM>((static_cast<uint32_t>(y & 0xFFFF) << 16) | static_cast<uint32_t>(x & 0xFFFF));
}

// The handler frame: every core handler call counts in callDepth; the host's
// drawing context lives until the outermost call ends.
class HostCallScope {
public:
    explicit HostCallScope(ControlHost* host) : host_(host) { host_->callDepth++; }
    ~HostCallScope();
    HostCallScope(const HostCallScope&) = delete;
    HostCallScope& operator=(const HostCallScope&) = delete;

private:
    ControlHost* host_;
};
// Gives a held host context back at once (outside the frame's end).
void ReleaseHostContext(ControlHost* host);
