// Shortcuts described in text: the modifier names followed by the key's
// name, and for a two-key shortcut a comma and the second letter.
#pragma once
#include <cstdint>

constexpr uint16_t kNoSecondKey = 0xFFFF;  // two-key shortcuts not offered
constexpr int kShortcutTextSize = 64;

// The description of key (a ModifiedKey) and second (0 or 0xFFFF: none) in
// out, which holds kShortcutTextSize bytes.
char* FormatShortcutText(uint16_t key, uint16_t second, char* out);
// The name of a virtual key into buffer (20 bytes); 0 when it has none (buffer empty).
int FormatKeyName(char* buffer, int virtualKey);
// 1 when the key code can be a shortcut.
int IsShortcutKey(uint16_t key);
