// The printer the user chose: the print dialogs set its context, printing and
// the layout device read it.
#pragma once
#include "wince/api/types.h"

struct PrinterFacts {
    HDC printerDC;  // the device context the print dialog returned
};

PrinterFacts* ThePrinterFacts();
