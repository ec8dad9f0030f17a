// Interim service: the line dialog as a field dialog, until the objects are built.
// One line of an object edited in a dialog (kind, width, colour). Fields the
// caller left unset (several objects that differ) stay unset unless the user
// sets them, so that merging the result changes only what the user chose.
#pragma once

#include "wince/api/types.h"

struct Border;
struct Document;

// One line edited in place: 1 when confirmed, else 0.
int RunLineAndColorDialog(HWND owner, Document* document, Border* line);
