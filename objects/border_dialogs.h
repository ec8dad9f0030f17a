// Interim service: the borders and line dialogs as field dialogs, until the objects are built.
// The lines of objects, cells and paragraphs edited in a dialog: one line
// (kind, width, colour), or four sides that take that line, lose their line
// or stay as they are. Fields the caller left unset (several objects that
// differ) stay unset unless the user sets them, so that merging the result
// changes only what the user chose.
#pragma once

#include "wince/api/types.h"

struct Border;
struct BorderSet;
struct Document;

// The four sides (top, bottom, left, right) edited in place: 1 when
// confirmed, 0 on cancel or when the dialog cannot be made.
int RunBordersDialog(HWND owner, Document* document, Border* sides);
// The four sides of a paragraph border set; its other fields stay unset.
int RunParagraphBordersDialog(HWND owner, Document* document, BorderSet* set);
// One line edited in place: 1 when confirmed, else 0.
int RunLineAndColorDialog(HWND owner, Document* document, Border* line);

// The sides that new pictures receive and new tables take as their outer
// lines: no lines until the borders command sets them.
Border* DefaultObjectBorders();
