// Interim service: the paragraph styles dialog only picks a style from a list, until the format dialogs are built.
// The styles dialogs in pick mode: the document's styles listed by name, the
// one given selected; the one chosen goes back.
#pragma once
#include <cstdint>

#include "formatdialogs/character_styles_dialog.h"
#include "wince/api/types.h"

struct Document;
struct DocumentView;

constexpr int kStylePickMode = 1;
constexpr int kStylePicked = 1;  // result bit

// style: in, the style to select (any other value: none); out, the style
// picked. kStylePicked, or 0 after Cancel or when the dialog cannot run.
int RunParagraphStylesDialog(HWND owner, Document* document, DocumentView* view, int16_t* style, int mode);
