// Interim service: the symbol dialog as if cancelled, until the format dialogs are built.
#include "formatdialogs/symbol_dialog.h"

int RunSymbolDialog(HWND, Document*, char*, uint32_t*) { return 0; }
