// Interim service: no control strip tracks a hot item, until the command bars are built.
#include "commandbars/strip_hot_tracking.h"

void SetStripButtonHot(HWND, int) {}
