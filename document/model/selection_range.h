// The two ends of a view's selection in text order.
#pragma once
#include <cstdint>

struct DocumentView;
struct TextPosition;

// For a text selection start is the earlier and end the later of cursor and
// anchor; otherwise both are the cursor. Returns the state of the cursor
// state that gives start (0 when it is not laid out).
int32_t GetSelectionRange(const DocumentView* view, TextPosition* start, TextPosition* end);
