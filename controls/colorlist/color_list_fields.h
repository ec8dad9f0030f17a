// Colour lists as fields of field-table dialogs: filled with the palette's
// colours, selected and read back by palette index, and the more-colours
// entry of a colour combobox opening the colour dialog.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct FieldRecord;

// The field engine's list filling for a field with the colour-list option;
// the messages are those of a list box or a combobox. 1.
int WriteColorListField(HWND dialog, int controlId, UINT add, UINT select, UINT reset, UINT selectByText, UINT redraw,
                        FieldRecord* field, int refill);
// The field value of the entry with that text: the palette index (plus 1
// after a first entry), 0 for the first entry, -1 for no colour.
int ReadColorListField(const FieldRecord* field, const char* text);
// When the more-colours entry is chosen in a closing colour combobox, runs
// the colour dialog and selects its colour (or the entry selected before):
// 1 when it ran, 0 otherwise.
int OpenUserColorsFromList(HWND dialog, int controlId, int offset);
