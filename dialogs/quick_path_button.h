// The quick-path button of a file-list field: a menu of the named folders
// below the button, going to a chosen one and adding the current folder.
#pragma once

#include "wince/api/types.h"

struct FieldRecord;

// Shows the quick-path menu below the button groupId + 7; the chosen
// command comes back to the dialog.
void ShowQuickPathMenu(HWND dialog, FieldRecord* record, int groupId);
// 1 when the command was a quick-path command the dialog's file list took:
// going to the n-th quick path (keeping a name typed for saving) or adding
// the current folder under its own name.
int QuickPathCommand(HWND dialog, int commandId);
