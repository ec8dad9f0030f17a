// Interim service: the character format sheet as if cancelled, until the format dialogs are built.
#include "formatdialogs/character_format_sheet.h"

int RunCharacterFormatSheet(HWND, Document*, DocumentView*, CharFormat*, int32_t, int32_t, int32_t) { return 0; }

int CharacterFormatSheetShown() { return 0; }
