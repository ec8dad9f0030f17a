/*
 * Keeps one copy of the strip hooks and forwards calls through it. Each hook is checked
 * separately, so one may be set without the other.
 */
#include "controls/core/strip_item_hooks.h"

namespace {

StripItemHooks stripItemHooks;

}  // namespace

void SetStripItemHooks(const StripItemHooks& hooks) { stripItemHooks = hooks; }

LRESULT SendToStripItem(HWND strip, int command, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!stripItemHooks.sendToItem) return 0;
    return stripItemHooks.sendToItem(strip, command, message, wParam, lParam);
}

void SetStripItemHot(HWND strip, int hot) {
    if (stripItemHooks.setButtonHot) stripItemHooks.setButtonHot(strip, hot);
}
