// The section dialog: section and page numbering, different odd and even
// pages with their gutter, where the section begins, the first page with
// headers and footers, and the page size of the sections of the selection.
#pragma once

struct DocumentView;

// Command 5920: the dialog's result (0 after Cancel or when it cannot run);
// OK applies the change to the selection's sections with undo.
int RunSectionFormatDialog(DocumentView* view);
