/*
 * Builds the tabbed properties sheet from a bit set of pages, runs it and passes the outcome on to
 * the document. Create binds the pages to the document and adds the chosen ones; ControlsToData
 * asks the pages what changed, then repaints, lays out anew and marks the document as needed. The
 * colour page works on the selected palette, so RunDocumentProperties restores the saved colours
 * when the sheet fails or is cancelled, and selects the palette of the view's document at the end.
 */
#include "formatdialogs/document_properties.h"

#include "controls/colorlist/color_model.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "views/commands/strip_states.h"
#include "views/window/relayout.h"
#include "wince/api/user.h"

namespace {

constexpr int32_t kPageWidth = 288;  // room for the tabs of all seven pages
constexpr int32_t kPageHeight = 144;  // the colour page's height
// The strips' colour lists: text colours, and the second lists with their no-colour entry.
constexpr int kTextColourLists = 2, kSecondColourLists = 3;
constexpr int kWithMoreColours = 1;

// The page the sheet was last confirmed on; the next one opens there.
int32_t lastPropertiesPage = 0;

}  // namespace

DocumentPropertiesSheet::DocumentPropertiesSheet(Document* d, DocumentView* v, uint32_t p)
    : pages(p),
      document(d),
      view(v),
      infoPage(),
      optionsPage(),
      colourPage(),
      backgroundPage(),
      statisticsPage(v),
      passwordPage(),
      formPage() {}

int DocumentPropertiesSheet::Create() {
    HINSTANCE instance = TheProgramFacts()->instance;
    if (!Init(instance, kTextDocumentPropertiesCaption, 1, kPageWidth, kPageHeight)) return 0;
    infoPage.document = document;
    backgroundPage.document = document;
    optionsPage.document = document;
    optionsPage.view = view;
    passwordPage.document = document;
    formPage.document = document;
    formPage.view = view;
    // Pages are added in the order of this list, so a page left out shifts the indexes of those
    // behind it.
    struct {
        uint32_t flag;
        PageObject* page;
        uint32_t table;
    } const pageList[] = {
        {kPropertiesInfoPage, &infoPage, kDialogDocumentInfo},
        {kPropertiesOptionsPage, &optionsPage, kDialogDocumentOptionsPage},
        {kPropertiesColoursPage, &colourPage, kDialogColourPage},
        {kPropertiesBackgroundPage, &backgroundPage, kDialogBackgroundPage},
        {kPropertiesStatisticsPage, &statisticsPage, kDialogStatisticsPage},
        {kPropertiesPasswordPage, &passwordPage, kDialogDocumentPasswordPage},
        {kPropertiesFormPage, &formPage, kDialogFormProtectionPage},
    };
    // The colour page edits the colours selected when it is prepared: the document's own.
    SelectDocumentPalette(document);
    for (const auto& p : pageList)
        if ((pages & p.flag) && !AddPage(p.page, instance, p.table, 0)) return 0;
    return data.pageCount > 0;
}

// Relies on the pages having taken their controls first: the options and password counters and the
// working summary are updated in the pages' own ControlsToData.
int DocumentPropertiesSheet::ControlsToData() {
    bool changed = ((pages & kPropertiesInfoPage) && infoPage.SummaryChanged()) ||
                   ((pages & kPropertiesFormPage) && formPage.changes > 0) ||
                   ((pages & kPropertiesPasswordPage) && passwordPage.changes > 0);
    if ((pages & kPropertiesColoursPage) && colourPage.ColorsChanged()) {
        UpdateToolbarControls(kTextColourLists, kWithMoreColours);
        UpdateToolbarControls(kSecondColourLists, kWithMoreColours);
        changed = true;
    }
    // Summary, form and password edits need the changed mark alone; background and option edits
    // also bring a repaint and a new layout.
    const bool repaint = ((pages & kPropertiesBackgroundPage) && backgroundPage.changes > 0) ||
                         ((pages & kPropertiesOptionsPage) && optionsPage.changes > 0);
    if (repaint) {
        // RunDocumentInfoDialog does not demand a view, so view and window are both tested before
        // the repaint.
        if (view && view->window) InvalidateRect(view->window, nullptr, FALSE);
        RelayoutDocument(document, view);
    }
    if (changed || repaint) MarkDocumentChanged(document);
    return 1;
}

int DocumentPropertiesSheet::End() {
    for (int32_t i = 0; i < data.pageCount; i++)
        if (pageObjects[i]) pageObjects[i]->End();
    return TabbedDialogObject::End();
}

void DocumentPropertiesSheet::RestoreColours() {
    // A null savedCopy means there is nothing to restore; it is cleared below, so a second call
    // does nothing.
    if (!(pages & kPropertiesColoursPage) || !colourPage.savedCopy) return;
    // RestoreUserColors is given no document, so the right palette must be selected before it.
    SelectDocumentPalette(document);
    RestoreUserColors(colourPage.savedCount, colourPage.savedCopy, 1);
    colourPage.savedCopy = nullptr;
    colourPage.savedCount = 0;
}

int RunDocumentProperties(Document* document, DocumentView* view) {
    if (!document || !view) return 0;
    // Inside a protected form its colours, background and passwords stay as they are.
    const uint32_t unprotected = (document->options & kDocFormMode)
                                     ? 0
                                     : kPropertiesColoursPage | kPropertiesBackgroundPage | kPropertiesPasswordPage;
    DocumentPropertiesSheet sheet(
        document, view,
        kPropertiesInfoPage | kPropertiesOptionsPage | unprotected | kPropertiesStatisticsPage | kPropertiesFormPage);
    sheet.SetWaitCursorFlags(kWaitBeforePrepare);
    if (!CreateWithOwner(&sheet, view->window)) {
        sheet.RestoreColours();
        sheet.End();
        SelectDocumentPalette(view->document);
        return 0;
    }
    // Inside a protected form the sheet has four pages instead of seven, so a remembered index of
    // 5 falls back to page 0.
    sheet.SetActivePage(lastPropertiesPage < sheet.data.pageCount ? lastPropertiesPage : 0);
    const int confirmed = sheet.DoModal();
    // The page is remembered after confirming alone. A cancel puts the colours back before End,
    // while the colour page still has its saved copy.
    if (confirmed)
        lastPropertiesPage = sheet.GetResult();
    else
        sheet.RestoreColours();
    sheet.End();
    SelectDocumentPalette(view->document);
    return confirmed;
}
