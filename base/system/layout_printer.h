// The layout printer: the device documents are laid out against, so that
// lines break as they will print.
#pragma once
#include <cstdint>

struct DrawingContext;

// The driver name of a printer; this platform has none to give, so the
// buffer gets an empty text and the result is 0.
int GetPrinterDriverName(const char* printerName, char* buffer, int size);
// The context documents realise their screen fonts in; NULL before the
// first SetCurrentPrinter.
DrawingContext* LayoutDevice();
// Makes the printer (NULL: the default printer) the layout device, or a
// memory context at 1200 per inch when no printer context can be made, and
// lays every open document out again against it. 1 when a printer context
// became the layout device.
int SetCurrentPrinter(const char* printerText, int unused1 = 0, int unused2 = 0);
// Releases the layout device at shut-down.
void ReleaseLayoutDevice();
