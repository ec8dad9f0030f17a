// Floating strips: the pop-up window of a strip that floats, the flow of its
// controls into rows that fit the window's width, and its caption with the
// strip name and a close box.
#pragma once
#include <cstdint>

#include "commandbars/strips/strip_records.h"

struct DrawingContext;

int CreateControlStrip(DialogRecord* record, StripData* strip);
int LayOutFloatingStrip(DialogRecord* record, StripData* strip, int force);
// extras: non-client width and height in right and bottom; area: the width
// available in right, and receives the window's width and height.
int FlowFloatingStrip(DialogRecord* record, StripData* strip, const RECT* extras, RECT* area, int apply, int move);
void RestoreFloatingStrip(StripData* strip);
void DrawStripCaption(DrawingContext* context, const RECT* rect, const char* name, int active);
void DrawCloseBox(DrawingContext* context, const RECT* rect);
// The caption band above the controls of a floating strip.
int32_t StripCaptionHeight();
