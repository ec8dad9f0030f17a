// The colour dialog: every colour of the palette in a list, the selected one
// shown in the RGB, CMYK or HSB model with a preview, and user colours added,
// modified and deleted.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct FieldRecord;
struct PaletteEntry;

// The list position of the colour chosen with OK, -1 after Cancel or failure.
int RunUserColorDialog(HWND owner);
// slot (an int32_t*, may be 0) receives the list position when the dialog is confirmed.
LRESULT ColorDialogCallback(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam,
                            LPARAM lParam, LPARAM slot);
// Fills the component, label, model and (with full) name fields of the
// colour dialog's table from an entry, in the model the table's model field
// names.
void SyncColorModelValues(FieldRecord* table, const PaletteEntry* entry, int full);
// The components that the fields hold in a model (0 RGB, 1 CMYK, 2 HSB).
void ColorFieldsToComponents(const FieldRecord* table, uint8_t out[4], int model);
