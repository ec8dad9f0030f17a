// Interim service: the symbol dialog keeps the character and font (as after Cancel), until the format and document
// dialogs are built.
#include "formatdialogs/symbol_dialog.h"

int RunSymbolDialog(HWND, Document*, char*, uint32_t*) { return 0; }
