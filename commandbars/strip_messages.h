// Interim service: messages to the items of the control strips (no strips yet), until the command bars are built.
// Messages to the item of a command on the control strips.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

// Sends the message to the command's item on every shown strip (queries only
// to the current strip) and returns the current strip's answer; 0 while no
// strip has the item.
intptr_t BroadcastToStrips(uint16_t command, UINT message, WPARAM wParam, LPARAM lParam);

struct DocumentView;

// Enables or disables every item of the shown strips by the answer for its
// command; nothing while no strip is shown.
void SetStripItemStates(DocumentView* view, int (*isEnabled)(DocumentView*, uint16_t));
