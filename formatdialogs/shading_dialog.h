// Interim service: the shading dialog with pattern and tint, until the format dialogs are built.
// Editing one fill: its pattern and tint; a field the caller left unset
// (several objects that differ) stays unset unless the user sets it.
#pragma once

#include "wince/api/types.h"

struct Document;
struct Shading;

// 1 when confirmed (the shading holds the result), 0 on cancel or when the
// dialog cannot be made.
int RunShadingDialog(Document* document, HWND owner, Shading* shading, int unused);
