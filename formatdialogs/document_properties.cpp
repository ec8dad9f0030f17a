#include "formatdialogs/document_properties.h"

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "views/window/relayout.h"
#include "wince/api/user.h"

namespace {

constexpr int32_t kPageWidth = 236;
constexpr int32_t kPageHeight = 132;

// The page the sheet was last confirmed on; the next one opens there.
int32_t lastPropertiesPage = 0;

}  // namespace

DocumentPropertiesSheet::DocumentPropertiesSheet(Document* d, DocumentView* v, uint32_t p)
    : pages(p), document(d), view(v), infoPage(), optionsPage(), backgroundPage(), statisticsPage(v), formPage() {}

int DocumentPropertiesSheet::Create() {
    HINSTANCE instance = TheProgramFacts()->instance;
    if (!Init(instance, kTextDocumentPropertiesCaption, 1, kPageWidth, kPageHeight)) return 0;
    infoPage.document = document;
    backgroundPage.document = document;
    optionsPage.document = document;
    optionsPage.view = view;
    formPage.document = document;
    formPage.view = view;
    struct {
        uint32_t flag;
        PageObject* page;
        uint32_t table;
    } const pageList[] = {
        {kPropertiesInfoPage, &infoPage, kDialogDocumentInfo},
        {kPropertiesOptionsPage, &optionsPage, kDialogDocumentOptionsPage},
        {kPropertiesBackgroundPage, &backgroundPage, kDialogBackgroundPage},
        {kPropertiesStatisticsPage, &statisticsPage, kDialogStatisticsPage},
        {kPropertiesFormPage, &formPage, kDialogFormProtectionPage},
    };
    for (const auto& p : pageList)
        if ((pages & p.flag) && !AddPage(p.page, instance, p.table, 0)) return 0;
    return data.pageCount > 0;
}

int DocumentPropertiesSheet::ControlsToData() {
    const bool changed = ((pages & kPropertiesInfoPage) && infoPage.SummaryChanged()) ||
                         ((pages & kPropertiesFormPage) && formPage.changes > 0);
    const bool repaint = ((pages & kPropertiesBackgroundPage) && backgroundPage.changes > 0) ||
                         ((pages & kPropertiesOptionsPage) && optionsPage.changes > 0);
    if (repaint) {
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

int RunDocumentProperties(Document* document, DocumentView* view) {
    if (!document || !view) return 0;
    // Inside a protected form the background stays as it is.
    const uint32_t background = (document->options & kDocFormMode) ? 0 : kPropertiesBackgroundPage;
    DocumentPropertiesSheet sheet(
        document, view,
        kPropertiesInfoPage | kPropertiesOptionsPage | background | kPropertiesStatisticsPage | kPropertiesFormPage);
    sheet.SetWaitCursorFlags(kWaitBeforePrepare);
    if (!CreateWithOwner(&sheet, view->window)) {
        sheet.End();
        return 0;
    }
    sheet.SetActivePage(lastPropertiesPage < sheet.data.pageCount ? lastPropertiesPage : 0);
    const int confirmed = sheet.DoModal();
    if (confirmed) lastPropertiesPage = sheet.GetResult();
    sheet.End();
    return confirmed;
}
