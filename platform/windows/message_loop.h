// The one-message routine on which every loop of the program turns, and the
// main message loop.
#pragma once
#include <cstdint>

#include "platform/windows/modified_key.h"
#include "wince/api/types.h"

struct KeyTable;

// Key presses become commands through the key tables of the command bars.
// Unset, every key goes on to the window with the focus.
struct MessageLoopHooks {
    // The command the table binds to the key, or 0 to pass the key on (an edit
    // field with the focus keeps its own keys).
    uint16_t (*commandOfKey)(const KeyTable* table, ModifiedKey key);
};
void SetMessageLoopHooks(const MessageLoopHooks& hooks);

// Private messages.
constexpr UINT kIdleMessage = 1124;       // idle turn: one step of background work
constexpr UINT kSecondKeyMessage = 1125;  // a key-down again, ModifiedKey in the high half of lParam
constexpr UINT kRelayoutFrameMessage = 1132;

void RunMessageLoop(HWND frame, const KeyTable* keyTable);
int ProcessOneMessage(HWND target, const KeyTable* keyTable, int unused1 = 0, int unused2 = 0);
void SetIdleTargetWindow(HWND window);
const KeyTable* SetLoopKeyTable(const KeyTable* keyTable);
int PaintPendingWindows(HWND start, int stopAfterPaint);
int IsMessageWaiting();
int IsKeyMessageWaiting();
int GetLastMousePosition(POINT* out);
int SetLastMousePosition(int32_t x, int32_t y);
