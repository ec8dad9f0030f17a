// Showing and hiding a view's caret or selection.
#pragma once

struct DocumentView;

// Shows (1) or hides (0) the caret or the selection and remembers it in the
// view's selection-shown flag.
void SetSelectionVisible(DocumentView* view, int show);
