// The status fields: the message field and the view's fields are items of
// the shown control strips (the status strip); each text is also kept, so that
// what a field was last given can be read back. The strips belong to the
// command bars, which show the texts through the hook they register.
#pragma once
#include <cstdint>

constexpr int kStatusMessageField = 1;
// The name of the table cell at the cursor, or the range of selected cells.
constexpr int kStatusTableField = 7780;

// What showing a status text asks of the layer that owns the control strips:
// put the text into the strip items bound to the field and answer as the last
// strip asked did. Unregistered, the text is only kept and the answer is 0.
struct StatusTextHooks {
    int (*showInStrips)(int field, const char* text, int updateNow);
};
void SetStatusTextHooks(const StatusTextHooks& hooks);

// Shows a text (or a resource text number below 0x10000; NULL clears) in the
// strip item bound to the field, on every shown strip; updateNow repaints at
// once. The answer of the last strip asked, 0 when none is shown.
int SetStatusText(int field, const char* text, int updateNow);
// Shows in the message field at once the text of that number (at most 99
// characters) with three values: the whole percent, the decimal separator
// and the first decimal of done out of total.
void ShowStatusPercent(uint32_t done, uint32_t total, uint32_t textNumber);
// The text last given to a field: a copy of it, or the text number as passed
// (NULL when cleared).
const char* CurrentStatusText(int field);
// 1 when the field shows nothing (cleared or given an empty text).
int StatusFieldIsEmpty(int field);
