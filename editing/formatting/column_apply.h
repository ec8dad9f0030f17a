// Reading the column layout of a selection and applying a layout request to
// the whole text, the text from the cursor on, the selected text or the
// region at the cursor.
#pragma once

struct ColumnLayout;
struct DocumentView;

// The layout of the selection and the code (0-9) of the apply-to choices
// that fit it; -1 when nothing is selected.
int ReadSelectionColumnLayout(DocumentView* view, ColumnLayout* layout);
// Applies a layout request to the part of the text that code and choice name.
int ApplyColumnLayout(DocumentView* view, const ColumnLayout* layout, int code, int choice);
