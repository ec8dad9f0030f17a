// The run-time record of a dialog-manager window: a host of windowless
// control cores (and the odd child window), its items, its lock count and
// the routing of paint, pen and timer messages to the items.
#pragma once
#include <cstdint>

#include "controls/button/button_core.h"
#include "controls/core/control_core.h"
#include "wince/api/types.h"

struct DrawingContext;
struct MemoryPool;
struct StripData;

typedef LRESULT (*DialogProc)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Item types.
constexpr int32_t kItemChildWindow = 1;
constexpr int32_t kItemRichText = 10;

// Item style bits.
constexpr uint32_t kItemVisible = 0x10000000;
constexpr uint32_t kItemDisabled = 0x08000000;
constexpr uint32_t kItemGroup = 0x00020000;
constexpr uint32_t kItemTabStop = 0x00010000;
constexpr uint32_t kButtonKindMask = 7;
// An edit item with this style bit types Ctrl+Tab as character 183.
constexpr uint32_t kEditCtrlTabChar = 0x800;

// Dialog kind bits in the low bits of a dialog-manager window's style.
constexpr uint32_t kDialogNoBackground = 0x1;
constexpr uint32_t kDialogPage = 0x2;
constexpr uint32_t kDialogTabbed = 0x4;
constexpr uint32_t kDialogWizard = 0x8;

// State bits of the record.
constexpr uint32_t kRecordIsStrip = 0x1;
constexpr uint32_t kRecordHasFocus = 0x2;
constexpr uint32_t kRecordCoreFocused = 0x4;

// Window longs of a "VLDIALOG" window.
constexpr int kDialogRecordLong = 4;
constexpr int kDialogModelessLong = 8;

struct DialogItem {
    HWND window;  // child window of a windowed item, else 0
    int32_t type;
    int32_t id;
    uint32_t pushButton;
    RECT rect;  // dialog client pixels
    uint32_t style;
    ControlCore* core;
};

// Begins with the fields of a ControlHost: the record is the cores' host.
struct DialogRecord {
    ControlHost
        host;  // window, pool, context, nesting, capture core, timer core, owner (the record), host word, aux window
    uint32_t state;
    int32_t focusItem;
    int32_t itemCount;
    int32_t activeItem;
    int32_t groupFirst;
    int32_t groupLast;
    int32_t defaultButton;
    int32_t lockCount;
    uint32_t deletePending;
    RECT clientRect;
    HRGN backgroundRegion;
    StripData* stripData;
    DialogItem* items;
    DialogProc dialogProc;
};

DialogRecord* CreateDialogRecord(HWND window, int32_t itemCount, DialogProc proc);
DialogRecord* CreateDialogRecordInPool(HWND window, int32_t itemCount, MemoryPool* pool, DialogProc proc);
void DestroyDialogItems(DialogRecord* record);
int DestroyDialogRecordInPool(DialogRecord* record);
int SetDialogItemCount(DialogRecord* record, int32_t count);

DialogRecord* LockDialogRecord(HWND window);
int RetainDialogRecord(DialogRecord* record);
// 1 when this call freed the record.
int UnlockDialogRecord(DialogRecord* record);

// Index of the first item with the id, -1 when none.
int32_t FindItemIndex(const DialogRecord* record, int32_t controlId);
LRESULT CallDialogProc(DialogRecord* record, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void PaintDialog(DialogRecord* record, DrawingContext* context);
// The id of the item that took the message, -1 for the capture core, 0 for none.
int32_t RouteMouseToItem(DialogRecord* record, UINT message, WPARAM wParam, LPARAM lParam);
int RouteScreenPointMessage(DialogRecord* record, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT* result);
int RouteTimerToCore(DialogRecord* record, WPARAM wParam, LPARAM lParam);

// The region, or 0 after a failure (both regions deleted then).
HRGN CombineItemRegion(HRGN region, DialogRecord* record, int32_t index, int mode);
void InvalidateDialog(HWND window, DialogRecord* record);

int DialogHostCallback(ControlHost* host, ControlCore* core, uint32_t code, WPARAM wParam, LPARAM lParam);

inline bool IsItemCore(const DialogItem& item) { return item.type != kItemChildWindow && item.type != kItemRichText; }
