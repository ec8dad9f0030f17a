// The character styles dialog: the document's character styles to pick one
// from, or to create, edit, rename and delete them.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct DocumentView;

// Result bits.
constexpr int kStylesChanged = 2;

// style: in, the style to select; out, the style picked (or -1). Bit
// kStylePicked when one was picked, kStylesChanged when styles were created,
// edited, renamed or deleted (also when the user then cancelled); 0 when the
// document has no character styles. mode kStylePickMode only picks.
int RunCharacterStylesDialog(HWND owner, Document* document, DocumentView* view, int16_t* style, int mode);
// Deletes the style after asking: its text and the styles based on it take
// the nearest style it is based on that is not deleted. 1 when deleted.
int DeleteCharStyle(HWND owner, Document* document, DocumentView* view, int32_t index);
