// Device API: printing. The built-in printer driver turns the pages of a
// printer device context into a PDF file. A printer context is made with
// CreateDCW(PRINTER_DRIVER_NAME, device, port, devmode); the port "FILE:" (or
// "FILE") writes to the file named by the document's output, or by the text
// after "FILE:" in the port itself. The paper is Letter unless the device mode
// names another; ResetDCW between pages changes it for the pages that follow.
#pragma once
#include "wince/api/types.h"

#define PRINTER_DRIVER_NAME u"WinCE Built-In Printer Driver"

typedef BOOL(CALLBACK* ABORTPROC)(HDC hdc, int error);

struct DOCINFOW {
    int cbSize;  // 20 on the device
    LPCWSTR lpszDocName;
    LPCWSTR lpszOutput;  // output file, or NULL for the port's file
};

// The device mode as far as the driver reads it: the paper's portrait width
// and length in tenths of a millimetre and its orientation, each used when
// its bit is in dmFields.
struct DEVMODEW {
    WORD dmSize;
    DWORD dmFields;
    SHORT dmOrientation;
    SHORT dmPaperLength;
    SHORT dmPaperWidth;
};

#define DM_ORIENTATION 0x00000001
#define DM_PAPERLENGTH 0x00000004
#define DM_PAPERWIDTH 0x00000008
#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2

// The paper of the pages started after it; NULL (and the context unchanged)
// while a page is open or for a paper the driver cannot print.
HDC ResetDCW(HDC hdc, const DEVMODEW* mode);

#define SP_ERROR (-1)
#define SP_APPABORT (-2)
#define SP_USERABORT (-3)
#define SP_OUTOFDISK (-4)

int StartDocW(HDC hdc, const DOCINFOW* info);  // job number > 0, or SP_ERROR
int StartPage(HDC hdc);
int EndPage(HDC hdc);
int EndDoc(HDC hdc);
int AbortDoc(HDC hdc);
int SetAbortProc(HDC hdc, ABORTPROC proc);

// The printers the driver offers, for the print dialog: device names and
// ports in the order the dialog lists them.
int GetPrinterDeviceCount();
LPCWSTR GetPrinterDeviceName(int index);  // NULL past the end
int GetPrinterPortCount();
LPCWSTR GetPrinterPortName(int index);  // NULL past the end
BOOL PrinterPortTakesPath(int index);   // the port writes to a file the user names
