// What the dialog manager asks of tabbed dialogs and wizards while it moves
// the focus and the default look between a sheet and its pages.
#pragma once
#include <cstdint>

#include "dialogs/dialog_record.h"
#include "wince/api/types.h"

// The current page window of a sheet (or of the sheet of a page); 0 without one.
HWND CurrentPageOfSheet(HWND window);
// The sheet window of a page; 0 when the window belongs to no sheet.
HWND SheetOfPage(HWND page);
int32_t SheetPageCount(HWND sheet);
int32_t SheetCurrentPage(HWND sheet);
// A page's or sheet's active item changed to index: the sheet and its pages
// agree on which push button shows the default look.
void ExchangeSheetDefaultLook(DialogRecord* record, int32_t index);
