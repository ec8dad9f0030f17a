// Error boxes of the document views that name what failed: a file's path,
// a document's name.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

// The format text (one %s) filled with the argument in a stop box under the
// general error caption; the box's result, 0 when a text is missing.
int ShowFormattedError(HWND owner, uint32_t formatText, const char* argument);
