// The frame of an owner-drawn dialog item: black when chosen, light grey
// otherwise, with the focus rectangle over it when the item has the focus.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DrawingContext;

void DrawItemFrame(DrawingContext* context, const RECT* rect, int32_t thickness, int selected, int focus);
