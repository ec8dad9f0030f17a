// Controls that stand on the command bars' strips reach their strip's items
// through these hooks. Unset, there are no strips: messages are answered 0
// and no button has the hot look to end.
#pragma once
#include "wince/api/types.h"

struct StripItemHooks {
    // The message to the control of the command on the strip window.
    LRESULT (*sendToItem)(HWND strip, int command, UINT message, WPARAM wParam, LPARAM lParam);
    // Switches the hot look of the strip's button on or off (strip 0: the last hot one).
    void (*setButtonHot)(HWND strip, int hot);
};
void SetStripItemHooks(const StripItemHooks& hooks);

LRESULT SendToStripItem(HWND strip, int command, UINT message, WPARAM wParam, LPARAM lParam);
void SetStripItemHot(HWND strip, int hot);
