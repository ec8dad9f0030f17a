// An edit item that records the key combination pressed in it instead of
// text, and the description of shortcuts for fields, menus and lists.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

constexpr uint16_t kNoSecondKey = 0xFFFF;  // ShortcutSecondKey: two-key shortcuts are not offered
constexpr int kShortcutTextSize = 64;      // a shortcut's description with its end

// The shortcut entered (a key code: virtual key, 0x100 Shift, 0x200 Ctrl,
// 0x400 Alt) and the second letter of a two-key shortcut; set by the owning
// dialog before it runs and read when it is confirmed.
uint16_t& ShortcutFirstKey();
uint16_t& ShortcutSecondKey();

// out receives the description (kShortcutTextSize bytes); second 0 or 0xFFFF is none.
char* FormatShortcutText(uint16_t key, uint16_t second, char* out);
// 1 when the key has a name (written to buffer, at least 20 bytes), else 0 and an empty buffer.
int FormatKeyName(char* buffer, uint32_t virtualKey);
int IsShortcutKey(uint16_t key);
// The key filter of a shortcut field (installed with the edit item's EDM_SETKEYFILTER):
// 1 when the message was used up.
int ShortcutFieldFilter(HWND dialog, uint32_t controlId, uint32_t message, WPARAM wParam, LPARAM lParam);
