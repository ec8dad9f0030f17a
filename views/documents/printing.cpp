/*
 * Carries a print job from the user's choices to the spooler. PrintViewCommand and PrintFile both
 * lead to PrintDocument, which settles the options, puts up the abort dialog, adjusts the
 * document's flags and then loops over merge records and copies. Each pass goes through PrintPass
 * and PrintRange to PrintPage, which opens the job when the first page needs it and hands the
 * context back for the next page. The dialog procedure and PrintAbortProc share file-level state
 * with PrintDocument, so the code handles one job at a time.
 */
#include "views/documents/printing.h"

#include "base/files/paths.h"
#include "base/numbers/calendar.h"
#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialogs.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "fields/fields.h"
#include "formatdialogs/formatdialogs.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "layout/formatter/object_layout.h"
#include "layout/formatter/print_jobs.h"
#include "layout/painter/paint_flags.h"
#include "layout/painter/view_painter.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/printer_facts.h"
#include "platform/drawing/text_drawing.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "views/commands/command_table.h"
#include "views/documents/open_into_view.h"
#include "views/window/view_context.h"
#include "wince/api/print.h"
#include "wince/api/user.h"

namespace {

int32_t pagePrinting = 0;

}  // namespace

int32_t& PagePrinting() { return pagePrinting; }

namespace {

constexpr char kPrinterName[] = "WinCE Built-In Printer Driver";
constexpr int kPrintResolution = 1200;
constexpr int kNameControl = 10;
constexpr int kPrinterControl = 11;
constexpr int kNameFormatSize = 101;
// DocumentName may write this many bytes, so a buffer passed to it must be at least this long.
constexpr int kNameSize = 261;
// Relayout marks the print saves and clears while it runs.
constexpr uint16_t kDocRelayoutOptions = kDocRelayoutMark | kDocHasHiddenText;

// Set by the dialog's Cancel button and cleared when the next abort dialog opens. It outlives the
// dialog, because PrintDocument still reads it after EndJobWindows to tell a user's stop from a
// failure.
uint8_t abortRequested = 0;
// Null while no abort dialog is up; PrintAbortProc then leaves the message queue alone.
HWND abortDialog = nullptr;
Document* printedDocument = nullptr;
// The collate choice of the last job that printed, offered as the default for the next one.
int32_t rememberedCollate = 0;

// The document's name for the spooler and the abort dialog: its file name,
// or the untitled name with its number.
void DocumentName(const Document* document, char* name) {
    if (document->path[0] != 0) {
        FileNameOfPath(document->path, name);
        return;
    }
    // The number tells several unsaved documents apart: number 2 gives the resource text followed
    // by " 2".
    char untitled[64] = {};
    LoadResString(TheProgramFacts()->instance, kTextUntitledName, untitled, sizeof untitled);
    FormatText(name, kNameSize, "%s %d", untitled, document->number);
}

LRESULT PrintAbortDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            // Creating the dialog sends this message before the create call returns, so the flag
            // is clear before the first page starts.
            abortRequested = 0;
            CenterWindowOnScreen(dialog);
            char name[kNameSize] = {}, escaped[2 * kNameSize], text[kNameFormatSize + 2 * kNameSize];
            if (printedDocument != nullptr) DocumentName(printedDocument, name);
            // A static control takes a single ampersand as a shortcut mark, so "R&D" has to be set
            // as "R&&D" to show correctly. Doubling can at worst turn 261 characters into 522,
            // hence the size of the buffer.
            DoubleAmpersands(escaped, name, sizeof escaped);
            char format[kNameFormatSize] = {};
            LoadResString(TheProgramFacts()->instance, kTextPrintingDocument, format, sizeof format);
            FormatText(text, sizeof text, format, escaped);
            SetWindowTextNarrow(GetDlgItem(dialog, kNameControl), text);
            char printer[kNameFormatSize] = {};
            LoadResString(TheProgramFacts()->instance, kTextPrintingOnPrinter, printer, sizeof printer);
            SetWindowTextNarrow(GetDlgItem(dialog, kPrinterControl), printer);
            return 1;
        }
        case WM_COMMAND:
            // Cancel only raises the flag. The dialog stays up until PrintAbortProc has reported
            // the abort and PrintDocument winds the job down.
            if (LOWORD(wParam) == IDCANCEL && HIWORD(wParam) == kNotifyClicked) abortRequested = 1;
            return 1;
        case WM_DESTROY:
            // Clears the handle however the dialog came to be destroyed, so EndJobWindows does not
            // destroy it a second time.
            abortDialog = nullptr;
            return 0;
        default:
            return 0;
    }
}

// One copy of the whole document. The fields left at zero mean all pages, no range list and, for a
// merge, the shown record only. The flows must be formatted first, since pageCount becomes the
// last page.
PrintSettingsRecord DefaultSettings(const Document* document, int32_t flags) {
    PrintSettingsRecord settings = {};
    settings.copies = 1;
    settings.firstPage = 1;
    settings.lastPage = document->mainFlow->pageCount;
    settings.collate = rememberedCollate;
    settings.documentOption = (document->flags & kDocPrintSkipsBadPictures) ? 1 : 0;
    settings.flags = flags;
    return settings;
}

// Whether the odd/even choice prints the page: neither or both print all.
bool PagePasses(Document* document, int page, int32_t flags) {
    const int32_t parity = flags & (kPrintEvenPages | kPrintOddPages);
    if (parity == 0 || parity == (kPrintEvenPages | kPrintOddPages)) return true;
    // The test uses the number printed on the page, not its zero-based index. An index 0 page
    // numbered 1 is odd: it passes for kPrintOddPages and is left out for kPrintEvenPages.
    const bool even = GetPrintedPageNumber(document, page, 0) % 2 == 0;
    return (parity == kPrintEvenPages) == even;
}

// AbortDoc needs the context's dc, so it comes before the release. The job must not be used
// afterwards; PrintPage returns null after each call.
void AbortJob(DrawingContext* job) {
    AbortDoc(job->dc);
    ReleasePrintContext(job);
}

// The state of one job, passed by reference so that a pass can replace the job context and set how
// many passes follow. The job is null until a page has been printed, and again after a page
// failed.
struct PrintRun {
    Document* document;
    DocumentView* view;
    PrintSettingsRecord settings;
    PrintSettings jobSettings;
    DrawingContext* job;
    // Passes still to run for the current record, counting the one in progress.
    int passes;
    bool firstPass;
    bool relayoutSaved;
};

// The pages of one range; false when a page could not be printed.
bool PrintRange(PrintRun& run, int32_t first, int32_t last) {
    // The bounds are 1-based and inclusive, and are clamped to the document. A range that is empty
    // after clamping prints nothing and still counts as success.
    const int32_t count = run.document->mainFlow->pageCount;
    if (last > count) last = count;
    if (first < 1) first = 1;
    // PrintDocument has cleared the relayout marks by now, so the text is laid out again without
    // them before its pages are painted.
    if (run.relayoutSaved) ReformatDocument(run.document, run.view);
    const bool reverse = (run.settings.flags & kPrintReverse) != 0;
    for (int32_t i = 0; i <= last - first; ++i) {
        // Turns the 1-based range into zero-based page indexes. Pages 3 to 5 give 2, 3, 4, or 4,
        // 3, 2 in reverse order.
        const int page = reverse ? last - 1 - i : first - 1 + i;
        if (!PagePasses(run.document, page, run.settings.flags)) continue;
        run.job = PrintPage(run.job, run.document, run.view, page, kPrinterName, &run.jobSettings);
        if (run.job == nullptr) return false;
        // The first page that prints raises passes from 1 to the number of copies. With 3 copies
        // the caller's countdown goes 3, 2, 1, 0 and makes three passes. If no page passes the
        // odd/even choice, passes stays 1 and the loop ends after one round.
        if (run.firstPass) {
            run.passes = run.settings.copies;
            run.firstPass = false;
        }
    }
    return true;
}

bool PrintPass(PrintRun& run) {
    // The skipped pass counts as one of the copies: with 3 copies asked for, two are printed, and
    // with 1 none. The flag is cleared here, so later passes and later merge records print
    // normally.
    if (run.settings.flags & kPrintSkipFirstPass) {
        run.settings.flags &= ~kPrintSkipFirstPass;
        run.passes = run.settings.copies;
        run.firstPass = false;
        return true;
    }
    if (run.settings.firstPage != kPrintUseRangeList)
        return PrintRange(run, run.settings.firstPage, run.settings.lastPage);
    // Ranges print in list order. Reverse order turns the pages round within each range, not the
    // ranges themselves.
    for (const PageRange* range = run.settings.ranges; range != nullptr; range = range->next) {
        if (!PrintRange(run, range->first, range->last)) return false;
    }
    return true;
}

// Leaves the job's windows as they were before it.
void EndJobWindows(HWND disable, HWND abortOwner) {
    // The window is enabled before the dialog is destroyed. Windows cannot activate a disabled
    // window and might bring another program to the front instead.
    if (disable != nullptr) EnableWindow(disable, TRUE);
    if (TheProgramFacts()->frameWindow != nullptr) UpdateWindow(TheProgramFacts()->frameWindow);
    if (abortOwner != nullptr) SetFocus(abortOwner);
    if (abortDialog != nullptr) DestroyWindow(abortDialog);
    abortDialog = nullptr;
    printedDocument = nullptr;
}

// The printer context the dialogs made goes with the job that took it.
void ForgetPrinterContext(bool takenByJob) {
    if (takenByJob)
        ThePrinterFacts()->printerDC = nullptr;
    else
        ReleasePrintDialogContext();
}

}  // namespace

int PrintAbortProc() {
    // Messages are not handled while text is being drawn, since a handler could draw in the middle
    // of it. An abort already requested is still reported.
    if (abortRequested || IsTextDrawingActive() || abortDialog == nullptr) return abortRequested ? 0 : 1;
    MSG message;
    // The peek leaves the message in the queue for ProcessOneMessage to take. The loop stops as
    // soon as a handled message raises the abort flag.
    while (!abortRequested && PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
        if (!ProcessOneMessage(TheProgramFacts()->frameWindow, nullptr)) break;
    }
    return abortRequested ? 0 : 1;
}

DrawingContext* PrintPage(DrawingContext* job, Document* document, DocumentView* view, int page,
                          const char* printerName, PrintSettings* jobSettings) {
    // Each page is printed on paper of its own size: a section of another size or orientation
    // re-opens the job with it before its first page.
    const PageRecord& record = document->mainFlow->pageRecords[page];
    const int32_t width = record.rect[2] - record.rect[0], height = record.rect[3] - record.rect[1];
    const bool newPaper = width != jobSettings->pageWidth || height != jobSettings->pageHeight;
    // The size is kept in jobSettings for comparison with the next page, so the same object has to
    // be passed for the whole job. Two portrait pages followed by a landscape one open the job at
    // the first page and again at the third.
    jobSettings->pageWidth = width;
    jobSettings->pageHeight = height;
    if (job == nullptr || newPaper) {
        uint32_t failureText = 0;
        job = OpenPrintJob(job, printerName, jobSettings, PrintAbortProc, &failureText);
        if (job == nullptr) {
            if (failureText) ShowMessageBox(nullptr, failureText, kTextCheckCaption, MB_ICONSTOP);
            PagePrinting() = 0;
            return nullptr;
        }
    }
    if (!StartPrintPage(job)) {
        PagePrinting() = 0;
        AbortJob(job);
        return nullptr;
    }
    DetachFontCacheFromDC(job);
    PagePrinting() = 1;
    const bool painted = PaintPage(document, view, page, job, kDrawPrinting, 0) == kPaintDone;
    // Lowered before the result is tested, so a failed paint cannot leave the flag up. The page is
    // ended only if painting finished.
    PagePrinting() = 0;
    if (!painted || !EndPrintPage(job)) {
        AbortJob(job);
        return nullptr;
    }
    return job;
}

int PrintDocument(DocumentView* view, HWND disable, HWND abortOwner, int, int32_t flags,
                  const PrintSettingsRecord* given) {
    Document* document = view->document;
    // Lays out what is still queued, so that the page count used for the defaults and the dialogs
    // covers the whole text.
    FormatQueuedFlows(document, view);
    PrintRun run = {};
    run.document = document;
    run.view = view;
    // Works on a copy, so the scalar choices made in the dialogs do not reach the caller's record.
    // The flags argument replaces the flags in that record.
    run.settings = given != nullptr ? *given : DefaultSettings(document, flags);
    run.settings.flags = flags;
    // A page list the dialog made belongs to the job; one given stays the caller's.
    PageRange* const givenRanges = run.settings.ranges;
    if (!RunPrintDialogs(abortOwner, view, &run.settings)) {
        if (run.settings.ranges != givenRanges) FreePageRanges(&run.settings.ranges);
        return 0;
    }
    RECT pending = {};
    // Read before the window updates below, because painting empties an update region. The
    // rectangle is invalidated again at the end.
    const bool hadUpdate = view->window != nullptr && GetUpdateRect(view->window, &pending, FALSE);
    ProgramFacts* theProgramFacts = TheProgramFacts();
    if (theProgramFacts->frameWindow != nullptr) UpdateWindow(theProgramFacts->frameWindow);
    if (disable != nullptr) EnableWindow(disable, FALSE);
    // Must be set before the dialog is created, as its WM_INITDIALOG handler reads the name from
    // it.
    printedDocument = document;
    // A print with the program's window hidden (a print at start-up) has no
    // progress to show and no one to cancel it.
    if (!IsProgramUnattended()) {
        abortDialog = CreateDialogById(theProgramFacts->instance, kDialogPrintAbort, abortOwner, PrintAbortDialogProc);
        if (abortDialog == nullptr) {
            EndJobWindows(disable, abortOwner);
            ForgetPrinterContext(false);
            if (run.settings.ranges != givenRanges) FreePageRanges(&run.settings.ranges);
            return 0;
        }
        UpdateWindow(abortDialog);
    }
    DocumentName(document, run.jobSettings.documentName);
    run.jobSettings.logicalResX = run.jobSettings.logicalResY = kPrintResolution;
    if (run.settings.lastPage > document->mainFlow->pageCount) run.settings.lastPage = document->mainFlow->pageCount;
    const uint16_t savedFlags = document->flags & kDocHasCalculatedFields;
    const uint16_t savedOptions = document->options & kDocRelayoutOptions;
    // Taken from the bits before they are cleared below. Any bit set makes PrintRange reformat the
    // document before it prints.
    run.relayoutSaved = savedFlags != 0 || savedOptions != 0;
    document->flags &= ~kDocHasCalculatedFields;
    document->options &= ~kDocRelayoutOptions;
    // This choice stays in the document after the job and becomes the next default, whereas the
    // draft flag is cleared at the end.
    if (run.settings.documentOption)
        document->flags |= kDocPrintSkipsBadPictures;
    else
        document->flags &= ~kDocPrintSkipsBadPictures;
    if (run.settings.draft) document->flags |= kDocPrintDraft;
    GetCurrentTimeSeconds(reinterpret_cast<int32_t*>(&document->printed));
    // Merge printing of all records, a range or the records a selection file
    // marks prints the document once a record.
    const bool merge = (run.settings.flags & kPrintMerge) != 0;
    // Walking needs a valid span: records 3 to 5 give three rounds, but a last record below the
    // first gives no walk, and the document prints once with the record shown.
    const bool range = merge &&
                       (run.settings.mergeMode == kMergeAllRecords || run.settings.mergeMode == kMergeRecordRange) &&
                       run.settings.firstRecord >= 1 && run.settings.lastRecord >= run.settings.firstRecord;
    DataSource* marked = nullptr;
    bool printed = true;
    if (merge && run.settings.mergeMode == kMergeSelectedRecords) {
        marked = OpenMarkedRecords(document);
        // A selection that cannot be walked ends the job as an abort.
        if (!marked) printed = false;
    }
    const bool walk = range || marked != nullptr;
    const int32_t shownRecord = document->fileSettings.dataSourceRecord;
    const uint16_t shownView = document->flags & kDocMergeView;
    // The header has no step; the end of the body picks the next record or leaves. If the marked
    // records could not be opened, printed is already false and nothing is printed.
    for (int32_t record = marked ? MarkedRecord(document, marked) : run.settings.firstRecord; printed;) {
        if (walk) {
            document->fileSettings.dataSourceRecord = record;
            document->flags |= kDocMergeView;
            // The fields take the new record's data first, and the layout then follows the changed
            // text, before any page is painted.
            RefreshDatabaseFields(document, view);
            FormatQueuedFlows(document, view);
        }
        // Reset for each record, so records 3 and 4 with two copies print as 3, 3, 4, 4.
        run.passes = 1;
        run.firstPass = true;
        do {
            if (!PrintPass(run)) {
                printed = false;
                break;
            }
        } while (--run.passes >= 1);
        if (marked) {
            record = NextMarkedRecord(document, marked);
            if (record < 1) break;
            continue;
        }
        if (!walk || record >= run.settings.lastRecord) break;
        ++record;
    }
    CloseMarkedRecords(marked);
    if (walk) {
        document->fileSettings.dataSourceRecord = shownRecord;
        // Puts back only the merge view bit and keeps other flag changes made during the job.
        document->flags = static_cast<uint16_t>((document->flags & ~kDocMergeView) | shownView);
        RefreshDatabaseFields(document, view);
    }
    document->flags &= ~kDocPrintDraft;
    if (savedOptions != 0) ReformatDocument(document, view);
    // A job that could not be finished (its file not written) is no success.
    bool ended = true;
    // After a failure PrintPage has already aborted the job, so only a successful one is ended
    // here. The job is also null when no page passed the odd/even choice; that counts as success.
    if (printed && run.job != nullptr) ended = EndPrintDocument(run.job) != 0;
    ForgetPrinterContext(run.job != nullptr);
    if (printed) rememberedCollate = run.settings.collate;
    EndJobWindows(disable, abortOwner);
    if (run.settings.ranges != givenRanges) FreePageRanges(&run.settings.ranges);
    // A print the user stopped needs no message; one that broke off does.
    if ((!printed && !abortRequested) || !ended) ShowErrorBox(abortOwner, kTextPrintNotWritten);
    if (hadUpdate) InvalidateRect(view->window, &pending, TRUE);
    return printed && ended ? 1 : 0;
}

int PrintFile(HWND owner, const char* path, int, int32_t flags) {
    Document* document = CreateDocument(nullptr, 0);
    if (document == nullptr) return 0;
    if (LayoutDevice() != nullptr) document->fontContext = LayoutDevice();
    DocumentView* view = CreateView(nullptr, document);
    if (view == nullptr) {
        DestroyDocument(document);
        return 0;
    }
    AcquireViewDC(view);
    view->noWindow = 1;
    int result = 0;
    // The last argument forces the load, so a file already open in another view is printed as
    // well.
    if (OpenIntoView(document, view, path, 0, 0, 1, 1) && IsCommandIdEnabled(view, kCommandPrint)) {
        if ((flags & kPrintMerge) && !IsCommandIdEnabled(view, kCommandPrintWithData))
            ShowErrorBox(owner, kTextMergeNotPossible);
        else
            result = PrintDocument(view, owner, owner, 0, flags, nullptr);
        SetIdleTargetWindow(nullptr);
    }
    // The view's DC and then the view go before the document they refer to.
    ReleaseViewDC(view);
    UnlinkView(view);
    DestroyDocument(document);
    return result;
}

// Returns 1 even if the user cancelled or the job failed; the result of PrintDocument is not
// passed on.
int PrintViewCommand(DocumentView* view, int flags) {
    HWND frame = TheProgramFacts()->frameWindow;
    PrintDocument(view, frame, view->window, 0, flags, nullptr);
    // After a merge PrintDocument has put the shown record back into the fields but may not have
    // laid the text out again, so that is done here.
    if (flags & kPrintMerge) ReformatDocument(view->document, view);
    return 1;
}

int PrintDirectCommand(DocumentView* view) { return PrintViewCommand(view, kPrintAtOnce); }
