/*
 * Collects pages for a tabbed dialog, runs it and passes its messages to the right object. Init
 * comes first because it replaces data, then the pages are added, then Run and End. A page's
 * descriptor and its object share one index, and the object is null for a page made from resources
 * alone. The first record of each page's table points to the sheet, so messages arrive here and
 * DialogProcEntry hands them to the page that owns the current table.
 */
#include "dialogs/tabbed_dialog_object.h"

#include "base/memory/allocator.h"
#include "dialogs/field_tables.h"
#include "dialogs/field_writing.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// The sheet adds no handlers of its own: one zero row, linked to the root map.
const MessageMapEntry tabbedEntries[] = {{0, 0, 0, 0, 0, {}}};
const MessageMap tabbedMap = {RootMessageMap(), tabbedEntries};

}  // namespace

const MessageMap* TabbedDialogMessageMap() { return &tabbedMap; }

// Only notes where the page comes from and always succeeds; AddPageRecord loads the table and
// hands it over.
int PageObject::InitFromResource(HINSTANCE m, int32_t tableId, int32_t p) {
    module = m;
    resourceId = tableId;
    param = p;
    mode = 1;
    window = nullptr;
    return 1;
}

TabbedDialogObject::TabbedDialogObject() : pages(), pageObjects(), data() {}

TabbedDialogObject::~TabbedDialogObject() {
    // Without End the tables of the pages without objects would stay behind.
    if (!ended) FreeResourcePageTables();
}

FieldRecord* TabbedDialogObject::GetFieldTable(int32_t pageIndex) {
    return pageIndex >= 0 && pageIndex < data.pageCount ? pages[pageIndex].table : nullptr;
}

const MessageMap* TabbedDialogObject::GetMessageMap() { return TabbedDialogMessageMap(); }

LRESULT TabbedDialogObject::DialogProcEntry(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    // The extra button belongs to the sheet, so its command goes past the pages whatever table is
    // current.
    if (message == WM_COMMAND && LOWORD(wParam) == kSheetExtraButton)
        return DialogObject::DialogProcEntry(w, message, wParam, lParam);
    for (int32_t i = 0; i < data.pageCount; i++) {
        PageObject* page = pageObjects[i];
        // The table pointer identifies the page. A page without an object is skipped here, and its
        // messages end at the sheet's own handler below.
        if (!page || pages[i].table != currentTable) continue;
        // The page's handlers read these from their own object, so they are copied before the
        // call.
        page->currentField = currentField;
        page->currentTable = currentTable;
        return page->DialogObject::DialogProcEntry(w, message, wParam, lParam);
    }
    return DialogObject::DialogProcEntry(w, message, wParam, lParam);
}

int TabbedDialogObject::Prepare() {
    if (!DataToControls()) return 0;
    for (int32_t i = 0; i < data.pageCount; i++)
        if (pageObjects[i] && !pageObjects[i]->DataToControls()) return 0;
    return 1;
}

// Pages first, the sheet last. The first failure stops the rest, but pages before it have already
// run ControlsToData.
int TabbedDialogObject::Commit() {
    for (int32_t i = 0; i < data.pageCount; i++)
        if (pageObjects[i] && !pageObjects[i]->ControlsToData()) return 0;
    return ControlsToData();
}

int TabbedDialogObject::Run() {
    // The standard sheet template lives in the program's resource module, another template in the
    // module kept in data.
    HINSTANCE from = resourceId == kDialogTabSheet ? TheProgramFacts()->resourceModule : data.module;
    return RunTabbedDialog(from, ownerWindow, static_cast<uint32_t>(resourceId), &data, fieldTable, fieldCount);
}

int TabbedDialogObject::End() {
    // Tells the destructor that the tables are dealt with here.
    ended = 1;
    const int result = DialogObject::End();
    FreeResourcePageTables();
    return result;
}

void TabbedDialogObject::FreeResourcePageTables() {
    for (int32_t i = 0; i < data.pageCount; i++) {
        // Tables of pages with an object are not freed here. The others are set to null, so a
        // second pass cannot free the same memory again.
        if (pageObjects[i]) continue;
        MemFree(pages[i].table);
        pages[i].table = nullptr;
    }
}

int TabbedDialogObject::Init(HINSTANCE m, uint32_t captionId, uint32_t flags, int32_t pageWidth, int32_t pageHeight) {
    return InitWithTemplate(m, captionId, flags, pageWidth, pageHeight, kDialogTabSheet);
}

int TabbedDialogObject::InitWithTemplate(HINSTANCE m, uint32_t captionId, uint32_t flags, int32_t pageWidth,
                                         int32_t pageHeight, uint32_t templateId) {
    HINSTANCE from = templateId == kDialogTabSheet ? TheProgramFacts()->resourceModule : m;
    if (!InitFromResource(from, static_cast<int32_t>(templateId), static_cast<int32_t>(flags))) return 0;
    data = MakeTabDialogData(m, captionId, pages, pageWidth, pageHeight, 0);
    // MakeTabDialogData is not given the flags, so they are set afterwards.
    data.flags = flags;
    return 1;
}

// Returns the flags as they were before. Call it after Init, which would overwrite both the insets
// and the flag.
uint32_t TabbedDialogObject::SetPageInsets(int16_t left, int16_t top, int16_t widthReduction, int16_t heightReduction) {
    const uint32_t old = data.flags;
    data.insets[0] = left;
    data.insets[1] = top;
    data.insets[2] = widthReduction;
    data.insets[3] = heightReduction;
    data.flags |= kSheetPageInsets;
    return old;
}

// Fills the slot at pageCount and raises the count only at the end: with 2 pages the new one gets
// index 2 and the count becomes 3. If the sheet is full or the table cannot be loaded, the result
// is 0 and the count stays, so the next call reuses the slot.
int TabbedDialogObject::AddPageRecord(PageObject* page, HINSTANCE m, uint32_t tableId, int32_t p) {
    if (data.pageCount >= kMaxSheetPages) return 0;
    const int32_t index = data.pageCount;
    TabPageDescriptor& descriptor = pages[index];
    descriptor = {};
    descriptor.module = m;
    descriptor.tableId = tableId;
    descriptor.callback = DialogFieldCallback;
    descriptor.param = p;
    descriptor.defaultItem = -1;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(m, tableId, &count);
    if (!table) return 0;
    // The sheet's object handles the messages of every page.
    table[0].objectWord = reinterpret_cast<uintptr_t>(static_cast<DialogObject*>(this));
    descriptor.table = table;
    descriptor.count = count;
    pageObjects[index] = page;
    if (page) {
        page->pageIndex = index;
        page->InitFromResource(m, static_cast<int32_t>(tableId), p);
        // The same pointer as in the descriptor; DialogProcEntry finds the page by comparing it.
        page->fieldTable = table;
        page->fieldCount = count;
        CreateWithOwner(page, ownerWindow);
        page->Prepare();
    }
    data.pageCount = index + 1;
    return 1;
}

int TabbedDialogObject::AddPage(PageObject* page, HINSTANCE m, uint32_t tableId, int32_t p) {
    return AddPageRecord(page, m, tableId, p);
}

int TabbedDialogObject::AddResourcePage(HINSTANCE m, uint32_t tableId, int32_t p) {
    return AddPageRecord(nullptr, m, tableId, p);
}

// Call it after adding the pages, since the index is checked against the current count: with 3
// pages, 2 is kept and 3 becomes 0.
void TabbedDialogObject::SetActivePage(int32_t index) { data.firstPage = index < data.pageCount ? index : 0; }

int32_t TabbedDialogObject::GetResult() const { return data.currentPage; }

int TabbedDialogObject::SetExtraData(uint32_t textId, int32_t width) {
    data.extraTextId = textId;
    data.extraWidth = width;
    return 1;
}

// Writes the field values again to pages that have a window. A page whose window is null or
// PageShownFirstMark is passed over.
void TabbedDialogObject::RefreshPages() {
    for (int32_t i = 0; i < data.pageCount; i++)
        if (pages[i].window && pages[i].window != PageShownFirstMark()) WriteFieldsToControls(pages[i].window, 0);
}
