// The Cut, Copy, Paste and Paste Special commands: each chooses by the
// view's tool and selection between text, cells and objects, and for pasting
// between the program's own clipboard and what other programs offer.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DocumentView;
struct FieldRecord;
struct TextFlow;

// Paste Special's stand-in for the program's own clipboard in its format list.
constexpr uint32_t kPasteOwnFormat = 43605;

// Cut (1) or Copy (0); in protected or locked text a cut only copies. 1.
int CutCopyCommand(DocumentView* view, int cut);
// mode 0 copies the selection to the clipboard, 1 cuts it, 2 deletes it (objects only). 1 or 0.
int DeleteSelectedContent(HWND window, DocumentView* view, int mode);
int PasteCommand(DocumentView* view, int parameter);
// Asks in which form the clipboard's content is to be pasted.
int PasteSpecialCommand(DocumentView* view, int parameter);
// The Paste Special dialog's callback: fills the list of the forms on offer.
LRESULT FillPasteFormatList(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam,
                            LPARAM lParam, LPARAM extra);
// Text of the format (1 or 13) from the system clipboard at the cursor, in
// the paragraph format there, as one undo step; the program's clipboard is
// not touched. 1 or 0.
int PastePlainText(TextFlow* flow, DocumentView* view, uint32_t format);
// The system clipboard's rich text at the cursor of a main text. 1 or 0.
int PasteRtf(TextFlow* flow, DocumentView* view);
