// Interim service: no document frame is ever active, until the main frame window is built.
#include "shell/active_frame.h"

HWND ActiveFrameWindow() { return nullptr; }
