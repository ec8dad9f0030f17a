// Busy sections (wait cursor, pen captured, a status message) and the nesting
// counters that tell the idle-time machinery what may run now.
#pragma once
#include <cstdint>

#include "platform/drawing/text_drawing.h"
#include "wince/api/types.h"

// With a window enters one busy level, with NULL leaves one; text is a
// resource text number shown in the status message field (0 clears it).
void SetBusyState(HWND window, uint16_t text);
int BusyDepth();

void SuspendBackgroundWork();
void ResumeBackgroundWork();
int IsBackgroundWorkSuspended();

void BeginLoadPrompt();
void EndLoadPrompt();
int IsLoadPromptActive();
