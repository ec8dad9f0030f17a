// The printer list control of the print and printer setup dialogs.
#pragma once
#include "base/system/printer_list.h"
#include "wince/api/types.h"

// Program list and combobox control messages.
constexpr UINT kListReset = 1192, kListAddText = 1181, kListSelect = 1184;
constexpr UINT kComboReset = 1248, kComboAddText = 1239, kComboSelect = 1241;

// Fills the list with every printer, one line "name on port" each in the
// control, and selects the default printer.
void FillPrinterList(HWND dialog, PrinterList* list, int controlId, int combobox);
// Adds one printer to a list that FillPrinterList filled, with its line in the control.
int AddPrinterLine(PrinterList* list, const char* printerText);
