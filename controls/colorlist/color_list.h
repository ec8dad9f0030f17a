// Owner-drawn colour lists and comboboxes: the palette's colour names, each
// with a swatch, and in comboboxes a last entry that opens the colour dialog.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DrawItemRecord;

// Adds the colour names (and with more the more-colours entry) to a dialog
// item with the add message; the number of colours added, 0 without a window.
int32_t FillColorList(HWND dialog, int controlId, uint32_t addMessage, int more);
// The same for the colour combobox of a control strip's command.
int32_t FillStripColorList(HWND strip, int commandId, int more);
// Draws an entry of a colour list in a dialog (inDialog 1) or a strip (0). 1.
int DrawColorListItem(HWND window, const DrawItemRecord* record, int inDialog);
// The colour of the named palette colour (of entry 0 when none has the name). 1.
int GetColorOfName(const char* name, COLORREF* out);
