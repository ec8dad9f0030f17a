// Interim service: messages to the items of the control strips (no strips yet), until the command bars are built.
#include "commandbars/strip_messages.h"

// No strip is shown yet, so no item answers.
intptr_t BroadcastToStrips(uint16_t, UINT, WPARAM, LPARAM) { return 0; }

void SetStripItemStates(DocumentView*, int (*)(DocumentView*, uint16_t)) {}
