// The two dialogs that add or edit one quick path and manage both lists,
// reached from the quick-path menu of a file field.
#pragma once
#include "wince/api/types.h"

struct QuickPathEntry;

// The file field of the running dialog goes to the entry's folder.
void GoToQuickPath(HWND dialog, const QuickPathEntry* entry);
// mode 30101 (new, from the menu), 35 (new, from the manager) or 30103 (edit
// the entry). 1 on OK, 0 otherwise.
int EditQuickPath(HWND owner, int mode, QuickPathEntry* entry);
// 1 on OK.
int ManageQuickPaths(HWND owner);
