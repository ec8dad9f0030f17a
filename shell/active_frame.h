// Interim service: no document frame is ever active, until the main frame window is built.
// The document frame that commands go to.
#pragma once
#include "wince/api/types.h"

// The active document frame window, NULL when there is none.
HWND ActiveFrameWindow();
