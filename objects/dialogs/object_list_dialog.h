// Objects > Object List: the document's objects by name in their order, to
// be reordered (by hand or by their place on the pages), hidden, locked and
// taken out of the keys' stepping order, with one undo step.
#pragma once

struct DocumentView;

// The dialog's result: 1 when confirmed, 0 when cancelled or not shown.
int ObjectListCommand(DocumentView* view);
