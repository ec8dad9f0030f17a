// Interim service: no combobox drop-down list is ever open, until the combobox control is built.
#include "controls/combobox/open_drop_down.h"

void CloseOpenDropDown() {}
