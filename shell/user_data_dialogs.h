// The two dialogs that edit the user's private and business data, and the
// questions of the first start.
#pragma once
#include "wince/api/types.h"

// 1 when the dialog could be made and was run (confirmed or not), else 0.
int EditUserDataPrimary(HWND owner);
int EditUserDataSecondary(HWND owner);
// On the first start (the private first name still "?") asks for both records in turn.
void AskUserDataAtFirstStart(HWND owner);
