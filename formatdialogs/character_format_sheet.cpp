// Interim service: the character format sheet leaves the format as it is (as after Cancel), until the format and
// document dialogs are built.
#include "formatdialogs/character_format_sheet.h"

int RunCharacterFormatSheet(HWND, Document*, DocumentView*, CharFormat*, int32_t, int32_t, int32_t) { return 0; }
