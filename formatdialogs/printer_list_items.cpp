/*
 * Lists the installed printers in a dialog control and in a PrinterList side by side.
 * FillPrinterList empties both, stores the dialog, control and add message in the list, then
 * enumerates; the callback reads them back for each printer. AddPrinterLine runs the same
 * callback, so it needs a list already filled. Selection uses a list index as the control's row,
 * so the two must stay in the same order.
 */
#include "formatdialogs/printer_list_items.h"

#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "dialogs/dialog_items.h"
#include "resources/resource_ids.h"

namespace {

// Adds the printer to the list and, when it was taken, its line to the control.
int AddEntryCallback(const char* printerText, void* user) {
    auto* list = static_cast<PrinterList*>(user);
    // An unchanged count means the list did not take the printer; sending no line then keeps rows
    // and entries aligned.
    const int32_t before = list->count;
    const int result = AddPrinterListEntry(printerText, list);
    if (list->count == before) return result;
    // The split takes writable text, so it works on a copy of the const argument.
    char copy[kPrinterTextSize];
    StrCopyN(copy, printerText, sizeof copy - 1);
    copy[sizeof copy - 1] = 0;
    char *name, *port;
    SplitPrinterText(copy, &name, &port);
    char on[64] = "";
    LoadResString(nullptr, kTextPrinterOnPort, on, sizeof on);
    char line[2 * kPrinterTextSize];
    FormatText(line, sizeof line, "%s%s%s", name, on, port);
    SendItemMessage(list->dialog, list->controlId, list->addMessage, 0, reinterpret_cast<LPARAM>(line));
    return result;
}

}  // namespace

int AddPrinterLine(PrinterList* list, const char* printerText) { return AddEntryCallback(printerText, list); }

void FillPrinterList(HWND dialog, PrinterList* list, int controlId, int combobox) {
    UINT reset = combobox ? kComboReset : kListReset;
    UINT select = combobox ? kComboSelect : kListSelect;
    SendItemMessage(dialog, controlId, reset, 0, 0);
    FreePrinterList(list);
    list->dialog = dialog;
    list->controlId = controlId;
    list->addMessage = combobox ? kComboAddText : kListAddText;
    EnumPrinterDevices(AddEntryCallback, list);
    char wanted[200];
    GetDefaultPrinterName(wanted, sizeof wanted);
    char* comma = StrFindChar(wanted, ',');
    // The comma stays in the compared prefix: "Laser,drv,port" is cut to "Laser,", which an entry
    // beginning "Laser 2," does not match.
    if (comma) comma[1] = 0;
    int wantedLength = StrLen(wanted);
    for (int i = 0; i < list->count; i++) {
        if (StrCmpN(PrinterListText(list, i), wanted, size_t(wantedLength)) == 0) {
            SendItemMessage(dialog, controlId, select, WPARAM(i), 0);
            break;
        }
    }
}
