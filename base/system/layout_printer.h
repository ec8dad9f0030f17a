// The printer side of the layout printer: this platform names no driver.
#pragma once

// The driver name of a printer; this platform has none to give, so the
// buffer gets an empty text and the result is 0.
int GetPrinterDriverName(const char* printerName, char* buffer, int size);
