// Interim service: the form-field dialog as if cancelled, until the objects are built.
#include "objects/form_field_dialog.h"

int RunFormFieldDialog(HWND, Document*, DocObject*) { return 0; }
