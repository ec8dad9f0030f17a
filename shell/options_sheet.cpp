/*
 * Builds the options sheet from its four pages, runs it and carries out what concerns all
 * documents once it is confirmed. RunOptionsDialog holds the sheet as a local object: Create adds
 * the pages, DoModal runs them and End releases what they loaded. The pages write to shared option
 * records; the sheet's ControlsToData then saves these and goes by the flags of the language and
 * view pages to decide on checking and redrawing. ShowOptionBits and ReadOptionBits translate
 * between option bits and check boxes for the pages.
 */
#include "shell/options_sheet.h"

#include "dialogs/field_tables.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/view_list.h"
#include "formatdialogs/dialog_values.h"
#include "formatdialogs/view_option_commands.h"
#include "language/language.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "shell/interface_language.h"
#include "shell/option_settings.h"
#include "shell/options_pages.h"

namespace {

constexpr int32_t kPageWidth = 236;
constexpr int32_t kPageHeight = 132;

// The page the last sheet was closed on; the next one opens there.
int32_t lastOptionsPage = 0;

// Every document is to be checked again by background spelling, from the idle turns of the frame.
void RecheckAllDocuments() {
    // The list holds views, so a document open in two views is marked twice.
    for (DocumentView* view = ViewListHead(); view; view = view->nextView)
        if (view->document) MarkDocumentForSpelling(view->document);
    SetIdleTargetWindow(TheProgramFacts()->frameWindow);
}

}  // namespace

void ShowOptionBits(FieldRecord* table, const OptionBit* bits, int count, uint32_t word) {
    // Comparing with inverted flips the result: a clear bit with inverted set gives a tick.
    for (int i = 0; i < count; i++)
        SetFieldWord(&table[bits[i].field], ((word & bits[i].bit) != 0) != bits[i].inverted);
}

// Bits that the table does not name come back unchanged, so callers can pass a whole option word.
uint32_t ReadOptionBits(const FieldRecord* table, const OptionBit* bits, int count, uint32_t word) {
    for (int i = 0; i < count; i++) {
        const bool ticked = table[bits[i].field].value == 1;
        if (ticked != bits[i].inverted)
            word |= bits[i].bit;
        else
            word &= ~bits[i].bit;
    }
    return word;
}

void OptionsPage::SetUp(TabbedDialogObject* owner, Document* d, DocumentView* v) {
    sheet = owner;
    document = d;
    view = v;
}

HWND OptionsPage::PageWindow() const {
    if (!sheet) return nullptr;
    HWND page = sheet->data.pages[pageIndex].window;
    // Until the window exists its slot can hold a mark, which must not be used as a window handle.
    return page == PageShownFirstMark() ? nullptr : page;
}

int OptionsSheet::Create() {
    HINSTANCE instance = TheProgramFacts()->instance;
    if (!Init(instance, kTextOptionsCaption, 1, kPageWidth, kPageHeight)) return 0;
    struct {
        OptionsPage* page;
        uint32_t table;
    } const pageList[] = {
        {&viewPage, kDialogViewOptionsPage},
        {&generalPage, kDialogGeneralOptionsPage},
        {&languagePage, kDialogLanguageOptionsPage},
        {&filePage, kDialogFileOptionsPage},
    };
    // The order of the list fixes the page numbers that lastOptionsPage remembers.
    for (const auto& p : pageList) {
        p.page->SetUp(this, document, view);
        if (!AddPage(p.page, instance, p.table, 0)) return 0;
    }
    return 1;
}

int OptionsSheet::ControlsToData() {
    confirmed = 1;
    // Written first: the spelling-reform tables read their settings again when they reopen.
    SaveOptionSettings();
    // A spelling change includes the redrawing, so the view page's flag matters only without one.
    if (languagePage.spellingChanged) {
        CloseConversionTables(0);
        RecheckAllDocuments();
        RefreshAllViews(2);
    } else if (viewPage.changed) {
        RefreshAllViews(0);
    }
    return 1;
}

int OptionsSheet::End() {
    for (int32_t i = 0; i < data.pageCount; i++)
        if (pageObjects[i]) pageObjects[i]->End();
    return TabbedDialogObject::End();
}

int RunOptionsDialog(Document* document, DocumentView* view) {
    OptionsSheet sheet(document, view);
    sheet.SetWaitCursorFlags(kWaitBeforePrepare | kWaitBeforeCommit);
    HWND owner = view && view->window ? view->window : TheProgramFacts()->frameWindow;
    if (!CreateWithOwner(&sheet, owner)) {
        sheet.End();
        return 0;
    }
    sheet.SetActivePage(lastOptionsPage);
    sheet.DoModal();
    lastOptionsPage = sheet.GetResult();
    // The pages free their name lists here, but confirmed and chosenVariant remain readable.
    sheet.End();
    // The new language's file is opened only once the sheet, made from the old one, is gone.
    if (sheet.confirmed && sheet.generalPage.chosenVariant >= 0)
        SwitchInterfaceLanguage(sheet.generalPage.chosenVariant, document, view);
    return sheet.confirmed;
}
