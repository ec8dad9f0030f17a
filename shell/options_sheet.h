// The options sheet (Tools > Options...): what the views show, the general
// behaviour, the default language with the spelling options, and the file
// handling. The options change only when the whole sheet is confirmed; they
// then take effect and are written to the settings at once.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct DocumentView;

// The sheet's result: 1 confirmed, 0 cancelled or not shown.
int RunOptionsDialog(Document* document, DocumentView* view);

// The spelling-reform settings: the mode (1 the recommended spelling first,
// 2 the table's order, 3 the new spellings first) and the strict flag. Both
// change only on OK. 1 when the dialog could be shown.
int RunReformOptionsDialog(HWND owner, int32_t* mode, int32_t* strict);
