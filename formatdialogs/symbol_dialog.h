// Interim service: the symbol dialog as if cancelled, until the format dialogs are built.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;

// The character, and the font name (30 bytes) in place, come back as the
// user chose them; unchanged after Cancel.
int RunSymbolDialog(HWND owner, Document* document, char* fontName, uint32_t* character);
