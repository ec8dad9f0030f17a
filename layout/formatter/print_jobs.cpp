/*
 * Runs a print job through GDI on a drawing context. OpenPrintJob creates the context or takes
 * over the caller's, sets the paper and starts the document; each page then lies between
 * StartPrintPage and EndPrintPage. EndPrintDocument closes the job and releases the context, while
 * ReleasePrintContext releases it without ending the document.
 */
#include "layout/formatter/print_jobs.h"

#include <algorithm>

#include "base/numbers/muldiv.h"
#include "base/resources/message_reports.h"
#include "base/text/strings.h"
#include "pictures/pictures.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/printer_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/gdi.h"
#include "wince/api/print.h"

namespace {

constexpr int kDocInfoSize = 20;
constexpr int kDocumentNameChars = 64;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int32_t kUnitsPerInch = 1200;
constexpr int32_t kTenthsMmPerInch = 254;

// GDI's abort callback carries no user data, so the caller's function is kept here. It stays set
// until the next OpenPrintJob and must remain callable while the job runs.
PrintAbortFunction jobAbort = nullptr;

}  // namespace

// Returning 0 tells GDI to cancel the job: on a reported error, or when the caller's function
// returns 0. Without such a function printing goes on.
BOOL CALLBACK PrintAbortCallback(HDC, int error) {
    if (error) return 0;
    return !jobAbort || jobAbort() ? 1 : 0;
}

DrawingContext* CreatePrintJobContext(const char* printerText, const PrintSettings* settings) {
    HDC dc = ThePrinterFacts()->printerDC;
    DrawingContext* context = dc ? AcquireDrawingContext(nullptr, dc, kContextPrinter) : nullptr;
    return context ? ApplyPrintSettings(context, printerText, settings) : nullptr;
}

// The printer is told the paper as it lies in portrait and turned when the page is wider than high, as
// printers take it. A paper it refuses leaves the one it has: the page is printed, if cut.
DrawingContext* ApplyPrintSettings(DrawingContext* context, const char*, const PrintSettings* settings) {
    if (settings->pageWidth <= 0 || settings->pageHeight <= 0) return context;
    const int32_t shorter = std::min(settings->pageWidth, settings->pageHeight);
    const int32_t longer = std::max(settings->pageWidth, settings->pageHeight);
    DEVMODEW mode = {};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_ORIENTATION | DM_PAPERWIDTH | DM_PAPERLENGTH;
    mode.dmOrientation = settings->pageWidth > settings->pageHeight ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    // GDI wants tenths of a millimetre: 10200 by 13200 units become 2159 by 2794. A page of 13200
    // by 10200 gives the same two numbers and differs only in orientation.
    mode.dmPaperWidth = static_cast<SHORT>(MulDivRound(shorter, kTenthsMmPerInch, kUnitsPerInch));
    mode.dmPaperLength = static_cast<SHORT>(MulDivRound(longer, kTenthsMmPerInch, kUnitsPerInch));
    ResetDCW(context->dc, &mode);
    return context;
}

int BeginPrintDocument(DrawingContext* context, const PrintSettings* settings, int continuing) {
    const int resX = GetDeviceCaps(context->dc, LOGPIXELSX), resY = GetDeviceCaps(context->dc, LOGPIXELSY);
    SetContextLogicalResolution(context, settings->logicalResX, settings->logicalResY, nullptr);
    SetContextDeviceResolution(context, resX, resY, nullptr);
    WCHAR name[kDocumentNameChars] = {};
    // One place fewer than the buffer holds is offered, so the last character stays zero and ends
    // the name.
    NarrowToWide(0, settings->documentName, -1, name, kDocumentNameChars - 1);
    const DOCINFOW info = {kDocInfoSize, name, nullptr};
    if (!continuing) {
        // The abort callback has to be registered before StartDocW; a continued job already has
        // both behind it.
        if (SetAbortProc(context->dc, PrintAbortCallback) < 1) return 0;
        // The screen's prepared pictures give their memory to the printed ones.
        ClearPictureCache();
        if (StartDocW(context->dc, &info) < 1) return 0;
    }
    SetContextBackColour(context, kTransparentColour);
    SetContextTextAlign(context, kTextAtBaseline);
    SetContextDeviceResolution(context, resX, resY, nullptr);
    return 1;
}

DrawingContext* OpenPrintJob(DrawingContext* context, const char* printerText, const PrintSettings* settings,
                             PrintAbortFunction abort, uint32_t* failureText) {
    if (!printerText || !printerText[0]) return nullptr;
    int continuing = 1;
    if (context) {
        ApplyPrintSettings(context, printerText, settings);
    } else {
        context = CreatePrintJobContext(printerText, settings);
        if (!context) {
            FailWithText(failureText, kTextPrinterUnusable);
            return nullptr;
        }
        continuing = 0;
    }
    // Set before BeginPrintDocument, since GDI may call PrintAbortCallback as soon as the document
    // starts.
    jobAbort = abort;
    if (BeginPrintDocument(context, settings, continuing)) return context;
    // Only a context created above gets here, because BeginPrintDocument returns 1 for a continued
    // job; the caller's own context is not released.
    ReleaseCreatedContext(context);
    return nullptr;
}

int StartPrintPage(DrawingContext* context) {
    SetContextDeviceOrigin(context, 0, 0, nullptr);
    SetContextLogicalOrigin(context, 0, 0, nullptr);
    return StartPage(context->dc) > 0 ? 1 : 0;
}

int EndPrintPage(DrawingContext* context) {
    // The next page selects everything anew.
    context->brushInDevice = nullptr;
    context->penInDevice = nullptr;
    context->fontInDevice = nullptr;
    // Black text on white is what GDI gives a fresh device context, so the remembered colours
    // match it.
    context->textColourInDevice = 0;
    context->backColourInDevice = kWhite;
    return EndPage(context->dc) >= 0 ? 1 : 0;
}

int EndPrintDocument(DrawingContext* context) {
    const int result = EndDoc(context->dc) >= 0 ? 1 : 0;
    // Released even when EndDoc fails, so the caller must not use the context after either result.
    ReleaseCreatedContext(context);
    return result;
}

int ReleasePrintContext(DrawingContext* context) {
    ReleaseCreatedContext(context);
    return 1;
}
