/*
 * Static storage, so the flag starts as 0.
 */
#include "views/view_input.h"

uint8_t OverwriteMode;
