// Input of the view window: typed characters, keys, scrolling, the pen,
// painting, focus and activation, and the idle step of background work.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct DocumentView;
struct TextFlow;

// One insert/overwrite state for all views, toggled by the Insert key.

// Results: a high half of 1 means handled, with the window's answer in the
// low half; a high half of 0 lets the default window procedure answer.
constexpr uint32_t kInputHandled = 0x10000;
constexpr uint32_t kInputNotHandled = 0;

uint32_t ViewInput(Document* document, DocumentView* view, UINT message, WPARAM wParam, LPARAM lParam);
// A pen move clears the status message field, except for a hyperlink's
// target that this very move showed: that stays until the next move.
void ClearStatusMessageOnMove();
// What a key does while a text tool is chosen; `key` is a ModifiedKey.
int TextToolKey(TextFlow* flow, DocumentView* view, uint16_t key);
// Hands printable characters, tabs and optional hyphens to typing; 0.
int TypeViewCharacter(TextFlow* flow, DocumentView* view, uint8_t character);
