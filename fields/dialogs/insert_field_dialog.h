// Insert > Field: a field of any kind, chosen by category and item, inserted
// at the cursor in one undo step.
#pragma once

struct Document;
struct DocumentView;

// 1 (also when cancelled or when the insertion failed).
int RunInsertFieldDialog(Document* document, DocumentView* view);
// The category preselected when the dialog opens: the one used at the last OK.
int RememberedFieldCategory();
