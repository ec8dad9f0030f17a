// Interim service: the form-field dialog as if cancelled, until the objects are built.
#pragma once

#include "wince/api/types.h"

struct Document;
struct DocObject;

// The dialog of a check-box or drop-down form field; 0 when cancelled.
int RunFormFieldDialog(HWND owner, Document* document, DocObject* object);
