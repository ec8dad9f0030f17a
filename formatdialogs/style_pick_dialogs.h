// The styles dialogs: the document's character or paragraph styles to pick
// one from (the one given selected), or to create, define, rename and delete
// them; in pick mode only the list.
#pragma once
#include <cstdint>

#include "formatdialogs/character_styles_dialog.h"
#include "wince/api/types.h"

struct Document;
struct DocumentView;

constexpr int kStylePickMode = 1;
constexpr int kStylePicked = 1;  // result bit

// style: in, the style to select (0x8000: none); out, the style picked.
// kStylePicked when one was picked; kStylesChanged when styles were made,
// defined, renamed or deleted (they stay so after Cancel too).
int RunParagraphStylesDialog(HWND owner, Document* document, DocumentView* view, int16_t* style, int mode);
// Pick mode: the buttons that manage styles go, OK and Cancel say what they do there.
void ShowStylesPickMode(HWND dialog, const int* managingButtons, int count);
// Deletes the style after asking: its paragraphs and the styles based on it
// take the nearest style it is based on that is not deleted. 1 when deleted.
int DeleteParagraphStyle(HWND owner, Document* document, DocumentView* view, int32_t index);
