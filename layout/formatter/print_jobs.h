// Print jobs on the printer the print dialog chose: the job's context, its
// document started with an abort procedure, and each page bracketed.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DrawingContext;

// What a job reads of the print command's settings.
struct PrintSettings {
    char documentName[64];
    int16_t logicalResX, logicalResY;
    // The size of the page printed next in 1/1200 inch; 0 leaves the printer's paper.
    int32_t pageWidth, pageHeight;
};

// Returns non-zero to go on printing.
typedef int (*PrintAbortFunction)();

// The job's printer context (NULL: a new one from the print dialog's device
// context), its document started unless the job continues; NULL on failure.
// When no printer context can be made, failureText (when given) receives the
// text for the caller to show (kTextPrinterUnusable, under kTextCheckCaption).
DrawingContext* OpenPrintJob(DrawingContext* context, const char* printerText, const PrintSettings* settings,
                             PrintAbortFunction abort, uint32_t* failureText = nullptr);
DrawingContext* CreatePrintJobContext(const char* printerText, const PrintSettings* settings);
// Gives the printer the settings' page size for the pages that follow.
DrawingContext* ApplyPrintSettings(DrawingContext* context, const char* printerText, const PrintSettings* settings);
int BeginPrintDocument(DrawingContext* context, const PrintSettings* settings, int continuing);
int StartPrintPage(DrawingContext* context);
int EndPrintPage(DrawingContext* context);
int EndPrintDocument(DrawingContext* context);
int ReleasePrintContext(DrawingContext* context);
BOOL CALLBACK PrintAbortCallback(HDC dc, int error);
