// The word under the pen that background spelling marked.
#pragma once
#include <cstdint>

struct DocumentView;

// The class of the spelling mark of the word at the cursor, which becomes
// the selection; 0 (nothing selected) when the word carries no mark. The
// point is where the cursor was placed.
int SelectMarkedWord(DocumentView* view, int32_t x, int32_t y);
