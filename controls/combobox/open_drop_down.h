// The one open combobox drop-down: windows that take the pen, scroll or
// change the active window close it first.
#pragma once
#include "wince/api/types.h"

// Where the focus goes when the open drop-down closes: the active document
// frame, which the shell registers; unregistered (or none), the main frame.
struct DropDownHooks {
    HWND (*activeDocumentFrame)();
};
void SetDropDownHooks(const DropDownHooks& hooks);

// Closes the drop-down of the remembered combobox; when that combobox has
// the focus, the focus goes to the active document frame (else the main frame).
void CloseOpenDropDown();
