// The layout device: the context documents are laid out against, so that
// lines break as they will print.
#pragma once

struct DrawingContext;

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
