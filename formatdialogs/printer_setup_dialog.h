// The printer setup dialog: the printers of the profile section "devices" in
// a list; the chosen one becomes the default and current printer.
#pragma once

#include "wince/api/types.h"

struct FieldRecord;
struct PrinterList;

// 1 when a printer was chosen and made current, else 0.
int RunPrinterSetupDialog(HWND owner, int unused = 0);
// The printer text at the list position that the field's value names, or NULL.
const char* GetSelectedPrinterText(const FieldRecord* table, const PrinterList* list, int field);
