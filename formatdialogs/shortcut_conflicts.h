// Keeps the shortcut keys of styles unique: a key already used by another
// style or by a command is given up by one side after asking the user.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;

// key: in, and cleared (0) when the user keeps the other use. ownCharStyle and
// ownParaStyle: the style being edited, or -1. 1 accept, 0 refuse (Cancel).
int CheckShortcutConflicts(HWND owner, Document* document, uint16_t* key, int32_t ownCharStyle, int32_t ownParaStyle);
