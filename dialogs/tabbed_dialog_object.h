// The tabbed dialog class and the base of the classes that handle one page.
#pragma once
#include <cstdint>

#include "dialogs/dialog_object.h"
#include "dialogs/tabbed_dialogs.h"

class PageObject : public DialogObject {
public:
    // Remembers where the page comes from; the tabbed dialog loads its table.
    int InitFromResource(HINSTANCE module, int32_t tableId, int32_t param) override;
};

class TabbedDialogObject : public DialogObject {
public:
    TabbedDialogObject();
    ~TabbedDialogObject() override;

    FieldRecord* GetFieldTable(int32_t pageIndex) override;
    const MessageMap* GetMessageMap() override;
    LRESULT DialogProcEntry(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    int Prepare() override;
    int Commit() override;
    int Run() override;
    int End() override;

    int Init(HINSTANCE module, uint32_t captionId, uint32_t flags, int32_t pageWidth, int32_t pageHeight);
    int InitWithTemplate(HINSTANCE module, uint32_t captionId, uint32_t flags, int32_t pageWidth, int32_t pageHeight,
                         uint32_t templateId);
    uint32_t SetPageInsets(int16_t left, int16_t top, int16_t widthReduction, int16_t heightReduction);
    // 0 when the sheet is full or the page's table is missing.
    int AddPage(PageObject* page, HINSTANCE module, uint32_t tableId, int32_t param);
    int AddResourcePage(HINSTANCE module, uint32_t tableId, int32_t param);
    void SetActivePage(int32_t index);
    int32_t GetResult() const;
    int SetExtraData(uint32_t textId, int32_t width);
    void RefreshPages();

    TabPageDescriptor pages[kMaxSheetPages];
    PageObject* pageObjects[kMaxSheetPages];
    TabDialogData data;

private:
    int AddPageRecord(PageObject* page, HINSTANCE module, uint32_t tableId, int32_t param);
    void FreeResourcePageTables();
};

// The map tabbed-dialog classes base their own maps on.
const MessageMap* TabbedDialogMessageMap();
