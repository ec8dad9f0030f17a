// A key with its modifiers, as the message loop codes key presses and key
// tables, edit fields and lists read them.
#pragma once
#include <cstdint>

// Virtual key in the low byte.
typedef uint16_t ModifiedKey;
constexpr ModifiedKey kKeyShift = 0x100;
constexpr ModifiedKey kKeyCtrl = 0x200;
constexpr ModifiedKey kKeyAlt = 0x400;
