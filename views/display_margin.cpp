/*
 * Defines the shared display margin, starting at the page mode value.
 */
#include "views/display_margin.h"

int32_t ViewDisplayMargin = kPageModeDisplayMargin;
