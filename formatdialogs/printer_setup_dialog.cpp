/*
 * Lets the user pick a printer from a list and makes it the default and the current one.
 * RunPrinterSetupDialog owns the field table and the printer list and passes the list to the
 * callback through the extra parameter. The callback fills it at WM_INITDIALOG and reports each
 * selection change; after a confirmed end the same list and field give the printer to save.
 */
#include "formatdialogs/printer_setup_dialog.h"

#include "base/memory/allocator.h"
#include "base/system/printer_list.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "formatdialogs/printer_list_items.h"
#include "layout/formatter/layout_device.h"
#include "platform/windows/busy_state.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int kPrinterListId = 10;
constexpr int kPrinterSelectionId = 13;
constexpr int kPrinterField = 0;
constexpr int kCodeChanged = 2;

LRESULT PrinterSetupCallback(FieldRecord* table, FieldRecord*, HWND dialog, UINT message, WPARAM wParam, LPARAM,
                             LPARAM extra) {
    auto* list = reinterpret_cast<PrinterList*>(extra);
    if (message == WM_INITDIALOG) {
        FillPrinterList(dialog, list, kPrinterListId, 0);
        // The list is filled here; the field must not refill it from its empty array.
        table[kPrinterField].flags &= ~kFieldRefresh;
        return 0;
    }
    // Other messages are left to the dialog engine.
    if (message != WM_COMMAND) return 0;
    const int id = LOWORD(wParam);
    if (id == 1 || id == 2) return 1;
    if (id == kPrinterSelectionId && HIWORD(wParam) == kCodeChanged)
        PrinterSelectionChanged(dialog, GetSelectedPrinterText(table, list, kPrinterField));
    return 0;
}

}  // namespace

const char* GetSelectedPrinterText(const FieldRecord* table, const PrinterList* list, int field) {
    const int position = table[field].value;
    // A negative position means no row is selected; that and an empty list both give null, which
    // the caller takes as no choice.
    if (position < 0 || list->count == 0) return nullptr;
    return PrinterListText(list, position);
}

int RunPrinterSetupDialog(HWND owner, int) {
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(nullptr, kDialogPrinterSetup, &count);
    if (!table) return 0;
    PrinterList list = {};
    int result = 0;
    const int end = RunFieldDialog(nullptr, kDialogPrinterSetup, owner, PrinterSetupCallback, table, count,
                                   reinterpret_cast<LPARAM>(&list));
    if (end > 0) {
        SetBusyState(owner, kTextPleaseWait);
        // Repaints the owner's pending area now, before the printer is saved and switched.
        if (owner) UpdateWindow(owner);
        // The choice is looked up through both the table and the list, so they are freed only
        // after this block. Without a selection the result stays 0 even though the dialog was
        // confirmed.
        if (const char* printer = GetSelectedPrinterText(table, &list, kPrinterField)) {
            SaveDefaultPrinter(printer);
            SetCurrentPrinter(printer);
            result = 1;
        }
        SetBusyState(nullptr, 0);
    }
    FreePrinterList(&list);
    MemFree(table);
    return result;
}
