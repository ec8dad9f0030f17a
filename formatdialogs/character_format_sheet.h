// The character format sheet: the one editor of character formats, which
// every dialog that sets one runs on a copy.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct CharFormat;
struct CharStyle;
struct Document;
struct DocumentView;

// Page sets: font 1, position 2, hyperlink 4, style 8; 0x10 is the style
// mode, in which fields may be left empty (and the hyperlink page is left out).
constexpr int32_t kCharacterSheetAllPages = 7;
constexpr int32_t kCharacterSheetFontAndPosition = 3;
constexpr int32_t kCharacterSheetHyperlink = 4;
constexpr int32_t kCharacterSheetWithStyle = 15;
constexpr int32_t kCharacterSheetSearch = 0x17;

// Result bits: 1 confirmed, 4 the format changed (and was written back), 2
// the style changed too (and was written back); 0 when cancelled.
constexpr int kCharacterSheetConfirmed = 1;
constexpr int kCharacterSheetStyleChanged = 2;
constexpr int kCharacterSheetFormatChanged = 4;

// Edits the format (and the style of that index, when given) with the pages
// of the set; the records change only when the user confirmed a difference.
int RunCharacterFormatSheet(HWND owner, Document* document, DocumentView* view, CharFormat* format, CharStyle* style,
                            int32_t styleIndex, int32_t pages);
