// The window class "VLDIALOG" and the message processing that every
// dialog-manager window shares (dialogs, pages, message boxes, strips).
#pragma once
#include "dialogs/dialog_record.h"
#include "wince/api/types.h"

// Private messages of dialog-manager windows.
constexpr UINT kHelpRequestMessage = 1128;  // to the main frame (F1)
constexpr UINT kScreenPenDown = 1307;       // pen messages of a list header in screen points, 1307-1315
constexpr UINT kScreenPenMessage = 1320;
constexpr UINT kCharInEditForCtrlTab = 183;

int RegisterDialogClass(HINSTANCE instance);
LRESULT CALLBACK DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Non-zero when handled; result is set to 0 on entry.
int HandleDialogMessage(DialogRecord* record, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
