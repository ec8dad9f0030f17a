// Interim service: no control strip holds items yet, until the command bars are built.
#include "commandbars/strip_items.h"

LRESULT SendStripItemMessage(HWND, int, UINT, WPARAM, LPARAM) { return 0; }
