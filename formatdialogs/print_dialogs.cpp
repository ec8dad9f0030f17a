// Interim service: the print options dialog and the current printer's output file, until format dialogs are built.
#include "formatdialogs/print_dialogs.h"

#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/system/printer_list.h"
#include "base/text/strings.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "resources/resource_ids.h"
#include "shell/app_record.h"
#include "views/document_view.h"
#include "views/documents/printing.h"
#include "wince/api/gdi.h"
#include "wince/api/print.h"

namespace {

constexpr int kPrinterTextSize = 466;
constexpr int kPathSize = 261;
constexpr int kFirstPageField = 0;
constexpr int kLastPageField = 1;
constexpr int kCopiesField = 2;
constexpr char kFilePort[] = "FILE:";
constexpr int kFilePortLength = 5;

// The pages and copies the user asks for; false when cancelled.
bool RunPrintOptionsDialog(HWND owner, PrintSettingsRecord* settings) {
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(nullptr, kDialogPrintOptions, &count);
    if (table == nullptr) return false;
    table[kFirstPageField].value = static_cast<int16_t>(settings->firstPage);
    table[kLastPageField].value = static_cast<int16_t>(settings->lastPage);
    table[kCopiesField].value = static_cast<int16_t>(settings->copies);
    const int end = RunFieldDialog(nullptr, kDialogPrintOptions, owner, nullptr, table, count, 0);
    if (end > 0) {
        settings->firstPage = table[kFirstPageField].value;
        settings->lastPage = table[kLastPageField].value;
        settings->copies = table[kCopiesField].value;
    }
    MemFree(table);
    return end > 0;
}

// The file the current printer writes: its port's file, else the
// document's name (or the untitled name in the current folder) as a PDF.
void OutputFileName(const char* port, const Document* document, char* out) {
    if (StrCmpNoCaseN(port, kFilePort, kFilePortLength) == 0 && port[kFilePortLength] != 0) {
        StrCopyN(out, port + kFilePortLength, kPathSize - 1);
        return;
    }
    char name[kPathSize] = {};
    if (document != nullptr && document->path[0] != 0) {
        StrCopyN(name, document->path, kPathSize - 1);
    } else {
        LoadResString(TheAppRecord()->instance, kTextUntitledName, name, sizeof name);
    }
    char absolute[kPathSize];
    MakeAbsolutePath(name, absolute);
    ReplaceExtension(absolute, out, "pdf");
}

}  // namespace

int RunPrintDialogs(HWND owner, DocumentView* view, PrintSettingsRecord* settings) {
    if (!(settings->flags & kPrintAtOnce) && !RunPrintOptionsDialog(owner, settings)) return 0;
    char printer[kPrinterTextSize] = {};
    ProfileGetString(ProfileTextNumber(kTextSectionPrinter), "winprn", "", printer, sizeof printer);
    char *device = nullptr, *port = nullptr;
    if (!SplitPrinterText(printer, &device, &port)) {
        // No printer was set up: the device's first printer on its first port.
        WideToNarrow(0, GetPrinterDeviceName(0), -1, printer, 200);
        StrCat(printer, ",");
        StrCat(printer, kFilePort);
        SplitPrinterText(printer, &device, &port);
    }
    char output[kPathSize];
    OutputFileName(port, view != nullptr ? view->document : nullptr, output);
    WCHAR wideDevice[kPrinterTextSize], widePort[kPathSize + kFilePortLength + 1];
    NarrowToWide(0, device, -1, wideDevice, kPrinterTextSize);
    char portText[kPathSize + kFilePortLength + 1];
    StrCopy(portText, kFilePort);
    StrCat(portText, output);
    NarrowToWide(0, portText, -1, widePort, kPathSize + kFilePortLength + 1);
    ReleasePrintDialogContext();
    AppRecord* app = TheAppRecord();
    app->printerDC = CreateDCW(PRINTER_DRIVER_NAME, wideDevice, widePort, nullptr);
    if (app->printerDC == nullptr) {
        ShowErrorBox(owner, kTextPrintDialogFailed);
        return 0;
    }
    return 1;
}

void ReleasePrintDialogContext() {
    AppRecord* app = TheAppRecord();
    if (app->printerDC != nullptr) DeleteDC(app->printerDC);
    app->printerDC = nullptr;
}
