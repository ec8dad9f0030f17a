// Interim service: the character format sheet as if cancelled, until the format dialogs are built.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct CharFormat;
struct Document;
struct DocumentView;

// The page set of the whole sheet.
constexpr int32_t kCharacterSheetAllPages = 23;

// Edits the format in place with the sheet's pages of the page set; non-zero
// when confirmed (bits: 2 relayout, 4 apply).
int RunCharacterFormatSheet(HWND owner, Document* document, DocumentView* view, CharFormat* format, int32_t first,
                            int32_t second, int32_t pages);
// 1 when the sheet shows itself; the commands that only open it cannot run without it.
int CharacterFormatSheetShown();
