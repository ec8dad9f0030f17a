// Flags the message loop reads: whether it may wait when idle, whether a
// shortcut-key field takes the keys, and an error the frame shows when idle.
#pragma once
#include <cstdint>

struct MessageLoopFlags {
    int32_t waitAllowed;       // 1 lets the one-message routine block when idle
    int32_t keyCapture;        // 1 while a shortcut-key entry field has the focus
    int32_t pendingErrorText;  // shown by the frame at the next idle message
};

MessageLoopFlags* TheMessageLoopFlags();
