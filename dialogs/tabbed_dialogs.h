// Tabbed dialogs: one sheet with OK, Cancel, an optional extra button, a row
// of tabs and a frame, in which field-dialog pages take turns; and what
// tabbed dialogs and wizards share: the sheet record every page's context
// carries and the routines that find it.
#pragma once
#include <cstdint>

#include "dialogs/field_dialog_engine.h"
#include "wince/api/types.h"

struct DialogRecord;
struct DrawItemRecord;

// The pages of a sheet: one tab each (ids kFirstTabId ..).
constexpr int32_t kMaxSheetPages = 10;
constexpr int kSheetExtraButton = 2525;
constexpr int kSheetExtraButtonRecord = 5;
// Items of the sheet template: the frame lines.
constexpr int kSheetLineLeft = 10;
constexpr int kSheetLineRight = 11;
constexpr int kSheetLineUnderTabs = 13;
constexpr int kSheetLineBottom = 14;

// Messages to the pages.
constexpr UINT kPageDeactivated = 1145;
constexpr UINT kPageActivated = 1146;

// Flags of TabDialogData.
constexpr uint32_t kSheetKeepBottom = 0x04;
constexpr uint32_t kSheetKeepRight = 0x08;
constexpr uint32_t kSheetPageInsets = 0x10;

enum SheetKind : uint32_t { kSheetTabbed = 1, kSheetWizard = 2 };

// What tabbed dialogs and wizards share; the first part of their records.
struct SheetRecord {
    SheetKind kind;
    HINSTANCE module;
    int32_t pageCount;
    int32_t firstPage;
    uint32_t captionId;
    int32_t pageWidth;  // dialog units
    int32_t pageHeight;
    int32_t currentPage;
    HWND currentPageWindow;
    HWND sheetWindow;
};

struct WizardPageDescriptor {
    HINSTANCE module;
    uint32_t tableId;
    FieldCallback callback;  // NULL: DefaultFieldCallback
    FieldRecord* table;
    int32_t count;
    LPARAM param;
    HWND window;  // tabbed: before creation kPageShownFirst for the page shown first, else 0
};

struct TabPageDescriptor : WizardPageDescriptor {
    int32_t defaultItem;  // the page's default button, -1 before it was recorded
    int32_t helpTopic;    // made current while the page is shown
};

struct TabDialogData : SheetRecord {
    TabPageDescriptor* pages;
    uint32_t extraTextId;  // 0 hides the extra button
    int32_t extraWidth;
    uint32_t flags;
    int16_t insets[4];  // left, top, width reduction, height reduction (dialog units)
};

// The record of a sheet of page descriptors, with no extra button and no
// flags; pageCount is the caller's to set.
TabDialogData MakeTabDialogData(HINSTANCE module, uint32_t captionId, TabPageDescriptor* pages, int32_t pageWidth,
                                int32_t pageHeight, int32_t firstPage);

// The window word of the page shown first while the pages are created.
HWND PageShownFirstMark();

int RunTabbedDialog(HINSTANCE module, HWND owner, uint32_t templateId, TabDialogData* data, FieldRecord* table,
                    int32_t count);
LRESULT TabDialogCallback(FieldRecord* table, FieldRecord* record, HWND window, UINT message, WPARAM wParam,
                          LPARAM lParam, LPARAM data);
void LayoutTabbedDialog(TabDialogData* data, int centre, int notify);
void DrawTabbedItem(const DrawItemRecord* request, HWND sheet, const TabDialogData* data);
// Shows page k of the sheet (a tap on its tab).
void SwitchSheetPage(TabDialogData* data, int32_t k);

// Page i of a tabbed dialog or a wizard.
WizardPageDescriptor* SheetPage(SheetRecord* sheet, int32_t i);
// The sheet record of a sheet, wizard frame or one of their pages, or NULL.
SheetRecord* GetTabData(HWND window);
// The same when the window belongs to a tabbed dialog, not a wizard.
TabDialogData* GetTabDialogData(HWND window);
LRESULT SendFieldCallback(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetCurrentPageWindow(HWND window);
int IsPageWindow(HWND window);
int IsPageRecord(const DialogRecord* record);
int IsTabbedWindow(HWND window);
void EndPageDialog(HWND page, int code);

// OK of a sheet: every page's fields are read and each page agrees; a page
// that fails is brought to the front. 1 when all pages pass.
int ValidateSheetPages(HWND sheet);
// The page's or sheet's active item became index: the page's default button
// and the sheet's OK button share the default look (focus cooperation).
void ExchangeSheetDefaultLook(DialogRecord* record, int32_t index, uint32_t isPushButton);
