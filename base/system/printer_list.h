// Printers as the profile section "devices" names them, each as one printer
// text "name,port", and the printer list of the printer setup dialog.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

// dialog, controlId and addMessage name the list control the printer dialogs fill.
struct PrinterList {
    HWND dialog;
    int controlId;
    char* entries;  // printer texts one after the other, each terminated
    int32_t count;
    int32_t used;     // bytes of entries in use
    UINT addMessage;  // the list control's add-text message
};

// Room for one printer text with its terminator.
constexpr int kPrinterTextSize = 466;

// Splits "name,port" at its first comma in place; 0 without a comma.
int SplitPrinterText(char* text, char** name, char** port);
typedef int (*PrinterCallback)(const char* printerText, void* user);
// Calls back with every printer text; 0 when the list of printers is too long.
int EnumPrinterDevices(PrinterCallback callback, void* user);
// 0 when the printer was added or skipped, 1 when it was not added.
int AddPrinterListEntry(const char* printerText, PrinterList* list);
// The printer text at a list position, or NULL.
const char* PrinterListText(const PrinterList* list, int position);
void FreePrinterList(PrinterList* list);
void SaveDefaultPrinter(const char* printerText);
int GetDefaultPrinterName(char* buffer, int size);
void* GetPrinterPaperList(const char* printerText, int kind, int* count, int* entrySize);
int QueryPrinterCapability();
int PrinterSelectionChanged(HWND dialog, const char* printerText);
