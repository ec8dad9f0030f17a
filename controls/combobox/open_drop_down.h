// The one open combobox drop-down: windows that take the pen, scroll or
// change the active window close it first.
#pragma once

// Closes the drop-down of the remembered combobox; when that combobox has
// the focus, the focus goes to the active document frame (else the main frame).
void CloseOpenDropDown();
