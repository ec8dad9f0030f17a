// The paragraph values a ruler drag gives, applied to the selected paragraphs.
#pragma once
#include <cstdint>

struct DocumentView;

constexpr int32_t kRulerNoPosition = 0x8000;  // a deleted stop, or no start: a new stop

// values: the new position (kRulerNoPosition deletes the stop), its leader and
// the start position of the drag (kRulerNoPosition for a new stop).
int SetSelectionTabStop(DocumentView* view, int kind, const int32_t* values);
// First-line indent in the high half, left indent in the low half.
int SetSelectionIndents(DocumentView* view, uint32_t indents);
