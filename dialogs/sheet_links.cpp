#include "dialogs/sheet_links.h"

// No tabbed dialog or wizard runs yet: no window belongs to a sheet.
HWND CurrentPageOfSheet(HWND) { return nullptr; }
HWND SheetOfPage(HWND) { return nullptr; }
int32_t SheetPageCount(HWND) { return 0; }
int32_t SheetCurrentPage(HWND) { return 0; }
void ExchangeSheetDefaultLook(DialogRecord*, int32_t) {}
