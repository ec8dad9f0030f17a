// Insert > Date and Time: the current time in a picture from a list, inserted
// at the cursor as text or as a date field, in one undo step.
#pragma once

struct Document;
struct DocumentView;
struct PictureBlock;

// 1 (also when cancelled or when the insertion failed).
int RunDateTimeDialog(Document* document, DocumentView* view);
// Item i of the block (its previews written): the preview as text, or a
// field of its picture that follows the clock (a time for the time items).
// 1 when inserted, else 0.
int InsertDateTimeChoice(DocumentView* view, const PictureBlock* block, int item, int asField);
