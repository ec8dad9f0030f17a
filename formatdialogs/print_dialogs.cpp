/*
 * Collects the choices for a print job and opens the printer context for it. RunPrintDialogs takes
 * the printer from the profile or from the dialog, works out the output file and creates the
 * context, which stays in the shared printer facts until ReleasePrintDialogContext deletes it.
 * While the dialog runs, PrintDialogEvent fills the controls, answers clicks and on OK lets
 * TakeSettings check the fields and copy them into the caller's settings. A PrintDialog on the
 * stack of RunPrintDialog carries the state between these calls.
 */
#include "formatdialogs/print_dialogs.h"

#include <cstdio>

#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/system/printer_list.h"
#include "base/text/strings.h"
#include "controls/combobox/combo_box_core.h"
#include "datasources/datasources.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "editing/undo/undo_database.h"
#include "fields/fields.h"
#include "formatdialogs/page_ranges.h"
#include "formatdialogs/printer_list_items.h"
#include "formatdialogs/section_changes.h"
#include "platform/drawing/printer_facts.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "views/documents/printing.h"
#include "wince/api/gdi.h"
#include "wince/api/print.h"
#include "wince/api/user.h"

namespace {

constexpr int kPathSize = 261;
constexpr char kFilePort[] = "FILE:";
// The length of kFilePort without its terminator; the port tests and the buffer sizes below rely
// on it.
constexpr int kFilePortLength = 5;

// Records of the dialogs' field tables (the merge records only in the merge dialog).
enum PrintField { kRangeField, kPageTextField, kParityField, kCopiesField, kDraftField, kReverseField, kOptionField };
// These continue the numbering of the shared records: the group is 7 and the last record 9. The
// counts 7 and 10 that follow are the smallest tables the two dialogs can work with.
enum MergeField { kMergeGroupField = kOptionField + 1, kFirstRecordField, kLastRecordField };
constexpr int kPrintFieldCount = kOptionField + 1;
constexpr int kMergeFieldCount = kLastRecordField + 1;
constexpr int kPrinterListId = 10, kFileId = 40, kAllPagesId = 13, kCurrentPagesId = 14, kPageListChoiceId = 15,
              kPageListId = 16;
constexpr int kRangeRadioId = 25, kFirstRecordId = 26, kLastRecordId = 27;
constexpr int kClicked = 2, kFocusGained = 0, kChanged = 3;
constexpr int kOddParity = 1, kEvenParity = 2;
// The merge group counts from 1 while mergeMode counts from 0, so this choice is stored as mode 3.
constexpr int kRecordRangeChoice = 4;
constexpr int kOpenDataSourceCommand = 900;  // posted to the dialog itself

struct PrintDialog {
    DocumentView* view;
    PrintSettingsRecord* settings;
    PrinterList printers;
    int32_t recordCount;  // records offered, the header record left out; -1 unknown
    bool merge;
    char printer[kPrinterTextSize];  // the chosen printer text, "name,port"
    char file[kPathSize];            // the file the printer is to write; empty: its port's
};

void ShowRange(HWND dialog, int32_t first, int32_t last) {
    // Two 32-bit numbers of up to 11 characters each, the dash and the terminator take 24 bytes at
    // most.
    char text[32];
    std::snprintf(text, sizeof text, "%d-%d", first, last);
    SendItemMessage(dialog, kPageListId, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// Clears the undefined mark as well as setting the value, because TakeSettings reads a marked
// record number as 0.
void SetNumber(FieldRecord* f, int32_t value) {
    f->flags &= ~kFieldUndefined;
    f->flags |= kFieldRefresh;
    f->value = static_cast<int16_t>(value);
}

// Leaves the old value in place and only marks it undefined, which the field is then allowed to
// be.
void Blank(FieldRecord* f) { f->flags |= kFieldUndefined | kFieldUndefinedAllowed | kFieldRefresh; }

// The records the document's data source offers, the one naming the fields left out.
int32_t OfferedRecords(Document* document) {
    DataSource* source = OpenMergeDatabase(document);
    // A source that cannot be opened gives -1, which FillMergePart tells apart from an empty
    // source with 0 records.
    if (!source) return -1;
    int32_t count = GetDataSourceRecordCount(source);
    CloseDataSource(source);
    // A source of 12 records whose first names the fields offers 11; an empty one stays at 0.
    if (count > 0 && (document->flags & kDocReadsDataRecord)) --count;
    return count;
}

void FillMergePart(FieldRecord* table, HWND dialog, PrintDialog* d) {
    d->recordCount = OfferedRecords(d->view->document);
    if (d->recordCount < 0) {
        ShowErrorBox(dialog, kTextMergeNotPossible);
        // Without a data source the merge controls, ids 22 to 27, are turned off while the rest of
        // the dialog stays usable.
        for (int id = 22; id <= kLastRecordId; ++id) EnableItem(dialog, id, 0);
        return;
    }
    Blank(&table[kFirstRecordField]);
    Blank(&table[kLastRecordField]);
    SetNumber(&table[kMergeGroupField], 2);
}

// Selects the record range and fills only the ends asked for, so that a number the user is typing
// is not overwritten.
void ChooseRecordRange(FieldRecord* table, const PrintDialog* d, bool resetFirst, bool resetLast) {
    SetNumber(&table[kMergeGroupField], kRecordRangeChoice);
    if (resetFirst) SetNumber(&table[kFirstRecordField], 1);
    // An empty or unknown source still gets 1 here; IsMergeRangeValid then refuses the range on
    // OK.
    if (resetLast) SetNumber(&table[kLastRecordField], d->recordCount > 0 ? d->recordCount : 1);
}

void ReadFile(HWND dialog, char* out) {
    // Emptied first and terminated last, so the result is a valid string whatever the control
    // returns.
    out[0] = 0;
    SendItemMessage(dialog, kFileId, WM_GETTEXT, kPathSize, reinterpret_cast<LPARAM>(out));
    out[kPathSize - 1] = 0;
}

// The chosen printer (none chosen: the device's first, chosen later) and file.
void StorePrinterChoice(HWND dialog, PrintDialog* d) {
    const int position = static_cast<int>(SendItemMessage(dialog, kPrinterListId, CBM_GETSELECTION, 0, 0));
    const char* text = PrinterListText(&d->printers, position);
    StrCopyN(d->printer, text ? text : "", kPrinterTextSize - 1);
    d->printer[kPrinterTextSize - 1] = 0;
    ReadFile(dialog, d->file);
}

// The printer chosen in an earlier print, also in an earlier run, is chosen again while the list still has it.
void SelectRememberedPrinter(HWND dialog, const PrinterList* printers) {
    char remembered[kPrinterTextSize] = "";
    ProfileGetString(ProfileTextNumber(kTextSectionPrinter), "winprn", "", remembered, sizeof remembered);
    // With nothing remembered the loop does not run. The whole text is compared, so the same
    // printer on another port does not match.
    for (int i = 0; remembered[0] != 0 && i < printers->count; i++)
        if (StrCmp(PrinterListText(printers, i), remembered) == 0) {
            SendItemMessage(dialog, kPrinterListId, kComboSelect, static_cast<WPARAM>(i), 0);
            return;
        }
}

// 1 with the settings taken, 0 with the dialog kept open.
int TakeSettings(FieldRecord* table, HWND dialog, PrintDialog* d) {
    // The record range and the page list are both checked before any setting is written, so a
    // refusal leaves the settings as they were.
    PrintSettingsRecord* s = d->settings;
    if (d->merge && table[kMergeGroupField].value == kRecordRangeChoice) {
        // A blank field counts as 0, which fails the test for a first record of at least 1.
        const int32_t first = (table[kFirstRecordField].flags & kFieldUndefined) ? 0 : table[kFirstRecordField].value;
        const int32_t last = (table[kLastRecordField].flags & kFieldUndefined) ? 0 : table[kLastRecordField].value;
        if (!IsMergeRangeValid(first, last, d->recordCount)) {
            ShowErrorBox(dialog, kTextRecordRangeInvalid);
            FocusItem(dialog, kFirstRecordId);
            return 0;
        }
    }
    PageRange* ranges = nullptr;
    const char* text = table[kPageTextField].text ? table[kPageTextField].text : "";
    // The text is parsed whichever range is chosen, so an unreadable list keeps the dialog open in
    // each case.
    if (!ParsePageRanges(&ranges, text)) {
        ShowErrorBox(dialog, kTextPageListInvalid);
        FocusItem(dialog, kPageListId);
        return 0;
    }
    StorePrinterChoice(dialog, d);
    // The print at start-up and the next print dialog take the same printer.
    if (d->printer[0] != 0) SaveDefaultPrinter(d->printer);
    // The list the job was given stays its caller's; the job frees this one.
    s->ranges = ranges;
    // The field counts from 1 and the setting from 0; RunPrintDialog adds the 1 when it fills the
    // table.
    s->rangeKind = table[kRangeField].value - 1;
    // This marker in firstPage says that the pages are in the list. It is also why the setup of
    // the dialog shows no range when it finds the marker.
    if (s->rangeKind == kPrintPageList) s->firstPage = kPrintUseRangeList;
    s->draft = table[kDraftField].value;
    s->documentOption = table[kOptionField].value;
    // Cleared first, because the settings may come in with these bits set. A parity that is
    // neither odd nor even leaves both page bits off.
    s->flags &= ~(kPrintEvenPages | kPrintOddPages | kPrintReverse);
    if (table[kReverseField].value) s->flags |= kPrintReverse;
    if (table[kParityField].value == kOddParity) s->flags |= kPrintOddPages;
    if (table[kParityField].value == kEvenParity) s->flags |= kPrintEvenPages;
    s->copies = table[kCopiesField].value;
    if (d->merge) {
        s->mergeMode = table[kMergeGroupField].value - 1;
        s->firstRecord = table[kFirstRecordField].value;
        s->lastRecord = table[kLastRecordField].value;
        // Printing all records ignores the two number fields and covers 1 up to the count read
        // from the source.
        if (s->mergeMode == kMergeAllRecords) {
            s->firstRecord = 1;
            s->lastRecord = d->recordCount;
        }
    }
    return 1;
}

LRESULT PrintDialogEvent(FieldRecord* table, FieldRecord*, HWND dialog, UINT message, WPARAM wParam, LPARAM,
                         LPARAM extra) {
    auto* d = reinterpret_cast<PrintDialog*>(extra);
    PrintSettingsRecord* s = d->settings;
    // Sent once the field values are in the controls; the printer list, the selection and the page
    // range are set up here.
    if (message == kFieldsWritten) {
        FillPrinterList(dialog, &d->printers, kPrinterListId, 1);
        // Without printers set up, the device's own PDF printer is offered.
        if (d->printers.count == 0) {
            char builtIn[kPrinterTextSize];
            WideToNarrow(0, GetPrinterDeviceName(0), -1, builtIn, 200);
            StrCat(builtIn, ",");
            StrCat(builtIn, kFilePort);
            // Shown as well: a list entry without its line could never be chosen.
            AddPrinterLine(&d->printers, builtIn);
        }
        SelectRememberedPrinter(dialog, &d->printers);
        // If the remembered printer was not found and nothing is selected, the first entry is
        // taken.
        if (SendItemMessage(dialog, kPrinterListId, CBM_GETSELECTION, 0, 0) < 0)
            SendItemMessage(dialog, kPrinterListId, kComboSelect, 0, 0);
        if (s->firstPage != kPrintUseRangeList) ShowRange(dialog, s->firstPage, s->lastPage);
        // The data source is opened once the dialog runs: a message about it
        // must not end the dialog that is still being set up.
        if (d->merge) PostMessageW(dialog, WM_COMMAND, kOpenDataSourceCommand, 0);
        FocusItem(dialog, kPrinterListId);
        return 1;
    }
    // Past the setup only commands matter; a return of 1 below goes with changed field records, or
    // with settings taken on OK.
    if (message != WM_COMMAND) return 0;
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == 1) return TakeSettings(table, dialog, d);
    if (id == kOpenDataSourceCommand && d->merge) {
        FillMergePart(table, dialog, d);
        return 1;
    }
    // The page numbers enter the settings at the click. TakeSettings later replaces firstPage only
    // when a page list is chosen.
    if (id == kAllPagesId && code == kClicked) {
        s->firstPage = 1;
        s->lastPage = d->view->document->mainFlow->pageCount;
        ShowRange(dialog, s->firstPage, s->lastPage);
        return 0;
    }
    if (id == kCurrentPagesId && code == kClicked) {
        int32_t first, last;
        SelectionPageRange(d->view, &first, &last);
        // SelectionPageRange counts pages from 0 and the settings from 1: pages 0 to 2 become 1-3.
        s->firstPage = first + 1;
        s->lastPage = last + 1;
        ShowRange(dialog, s->firstPage, s->lastPage);
        return 0;
    }
    if (id == kPageListChoiceId && (code == kClicked || code == kFocusGained)) {
        FocusItem(dialog, kPageListId);
        return 0;
    }
    // Entering or editing the page list selects its choice, the third. The test of the current
    // value avoids refreshing the field again with each change.
    if (id == kPageListId && (code == kFocusGained || code == kChanged) && table[kRangeField].value != 3) {
        SetNumber(&table[kRangeField], 3);
        return 1;
    }
    if (!d->merge) return 0;
    // The three choices other than the record range need no numbers, so both fields are blanked.
    if ((id == 22 || id == 23 || id == 24) && code == kClicked) {
        Blank(&table[kFirstRecordField]);
        Blank(&table[kLastRecordField]);
        return 1;
    }
    if (id == kRangeRadioId && code == kClicked) {
        ChooseRecordRange(table, d, true, true);
        FocusItem(dialog, kFirstRecordId);
        return 1;
    }
    if ((id == kFirstRecordId || id == kLastRecordId) && code == kChanged &&
        table[kMergeGroupField].value != kRecordRangeChoice) {
        // Typing in one field resets the other: with 20 records, a 5 typed as first gives 5-20,
        // and a 5 typed as last gives 1-5.
        ChooseRecordRange(table, d, id == kLastRecordId, id == kFirstRecordId);
        return 1;
    }
    return 0;
}

// The options of the job; false when cancelled.
bool RunPrintDialog(HWND owner, DocumentView* view, PrintSettingsRecord* settings, char* printer, char* file) {
    PrintDialog d = {};
    d.view = view;
    d.settings = settings;
    d.recordCount = -1;
    d.merge = (settings->flags & kPrintMerge) != 0;
    // The same number loads the field table and runs the dialog, so the two always belong
    // together.
    const uint32_t number = d.merge ? kDialogMergePrint : kDialogPrint;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(nullptr, number, &count);
    // The events index the table by the fixed record numbers, so a shorter table is refused before
    // anything reads past its end.
    if (!table || count < (d.merge ? kMergeFieldCount : kPrintFieldCount)) {
        MemFree(table);
        return false;
    }
    SetNumber(&table[kRangeField], settings->rangeKind + 1);
    SetNumber(&table[kCopiesField], settings->copies);
    SetNumber(&table[kDraftField], settings->draft ? 1 : 0);
    SetNumber(&table[kOptionField], settings->documentOption ? 1 : 0);
    // The address of d comes back to PrintDialogEvent as its extra argument; d must live until the
    // dialog has ended.
    const int end =
        RunFieldDialog(nullptr, number, owner, PrintDialogEvent, table, count, reinterpret_cast<LPARAM>(&d));
    // The list and the table are freed on cancel as well. The parsed page ranges are not, since
    // the settings hold them now.
    FreePrinterList(&d.printers);
    MemFree(table);
    // Covers a cancel and a dialog that failed to run; printer and file then stay as the caller
    // passed them.
    if (end <= 0) return false;
    StrCopy(printer, d.printer);
    StrCopy(file, d.file);
    return true;
}

// The file the printer writes: the one named in the dialog, its port's file,
// else the document's name (or the untitled name in the current folder) as a PDF.
void OutputFileName(const char* port, const char* chosen, const Document* document, char* out) {
    if (chosen[0] != 0) {
        MakeAbsolutePath(chosen, out);
        return;
    }
    // Matching the five characters first makes reading the sixth valid. "FILE:out.pdf" gives
    // out.pdf, while a bare "FILE:" goes on to the document's name.
    if (StrCmpNoCaseN(port, kFilePort, kFilePortLength) == 0 && port[kFilePortLength] != 0) {
        StrCopyN(out, port + kFilePortLength, kPathSize - 1);
        return;
    }
    char name[kPathSize] = {};
    if (document != nullptr && document->path[0] != 0) {
        StrCopyN(name, document->path, kPathSize - 1);
    } else {
        LoadResString(TheProgramFacts()->instance, kTextUntitledName, name, sizeof name);
    }
    char absolute[kPathSize];
    // The name is made absolute before the extension is replaced, so an untitled document also
    // gets a full path.
    MakeAbsolutePath(name, absolute);
    ReplaceExtension(absolute, out, "pdf");
}

}  // namespace

bool IsMergeRangeValid(int32_t first, int32_t last, int32_t count) {
    // With 10 records, 3 to 10 passes, while 0 to 5, 5 to 3 and 1 to 11 fail. An unknown count of
    // -1 or an empty source refuses every range.
    return first >= 1 && first <= last && last <= count;
}

// Returns 1 with a printer context ready in the printer facts, and 0 when the dialog was cancelled
// or the context could not be created.
int RunPrintDialogs(HWND owner, DocumentView* view, PrintSettingsRecord* settings) {
    char printer[kPrinterTextSize] = {};
    char chosenFile[kPathSize] = {};
    if (settings->flags & kPrintAtOnce) {
        // Printing at once skips the dialog: the settings stay as given and no file is chosen, so
        // the name comes from the port or the document.
        ProfileGetString(ProfileTextNumber(kTextSectionPrinter), "winprn", "", printer, sizeof printer);
    } else if (!RunPrintDialog(owner, view, settings, printer, chosenFile)) {
        return 0;
    }
    char *device = nullptr, *port = nullptr;
    if (!SplitPrinterText(printer, &device, &port)) {
        // No printer was set up: the device's first printer on its first port.
        WideToNarrow(0, GetPrinterDeviceName(0), -1, printer, 200);
        StrCat(printer, ",");
        StrCat(printer, kFilePort);
        // Split again, because device and port must come from the text just built.
        SplitPrinterText(printer, &device, &port);
    }
    char output[kPathSize];
    OutputFileName(port, chosenFile, view != nullptr ? view->document : nullptr, output);
    WCHAR wideDevice[kPrinterTextSize], widePort[kPathSize + kFilePortLength + 1];
    NarrowToWide(0, device, -1, wideDevice, kPrinterTextSize);
    // Holds the 5 characters of "FILE:", a path of up to 260 and the terminator, 266 bytes of the
    // 267. The port handed to the driver has this form whatever port the printer text named.
    char portText[kPathSize + kFilePortLength + 1];
    StrCopy(portText, kFilePort);
    StrCat(portText, output);
    NarrowToWide(0, portText, -1, widePort, kPathSize + kFilePortLength + 1);
    // A context left from an earlier job must be deleted before its handle is overwritten, or it
    // would leak.
    ReleasePrintDialogContext();
    PrinterFacts* chosen = ThePrinterFacts();
    chosen->printerDC = CreateDCW(PRINTER_DRIVER_NAME, wideDevice, widePort, nullptr);
    if (chosen->printerDC == nullptr) {
        ShowErrorBox(owner, kTextPrintDialogFailed);
        return 0;
    }
    return 1;
}

// Can be called again without harm: the handle is cleared after deletion, and a null one is
// skipped.
void ReleasePrintDialogContext() {
    PrinterFacts* printer = ThePrinterFacts();
    if (printer->printerDC != nullptr) DeleteDC(printer->printerDC);
    printer->printerDC = nullptr;
}
