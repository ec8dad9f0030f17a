// Interim service: no combobox drop-down list is ever open, until the combobox control is built.
#pragma once

// Closes the one open combobox drop-down list, if any.
void CloseOpenDropDown();
