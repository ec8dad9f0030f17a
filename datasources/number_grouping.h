// Plain number texts put into the regional form.
#pragma once
#include <cstdint>

// A text of an optional '-', digits, and an optional '.' with digits, changed
// in place: the regional decimal separator for the '.', the regional
// thousands separator before every further three integer digits. At most
// size - 1 characters are kept (the '-' counted), then a terminator.
void GroupNumberText(char* text, int32_t size);
