// The drop-cap dialog: whether the paragraphs begin with a drop cap, its
// size, offsets, distance to the text and depth, and its character format.
#pragma once

#include "wince/api/types.h"

struct Document;
struct ParagraphDialogState;

// Edits the state's drop cap and its character format (made from the
// document's pool the first time, and kept there for the caller to apply).
// 1 when confirmed, 0 when cancelled or the blocks cannot be had.
int RunDropCapDialog(HWND owner, Document* document, ParagraphDialogState* state);
