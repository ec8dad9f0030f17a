// Check boxes and drop-down fields: made with their tools on a page or at the
// cursor in the text, measured from their character format, edited in their
// sheets and copied into other documents. The third list kind is made and
// kept, but never measured, drawn or edited.
#pragma once
#include <cstdint>

// Their entries and how they are measured.
#include "objects/layout/form_field_measuring.h"

struct Document;
struct DocObject;
struct DocumentView;

// A field drawn with tool 20 (check box), 21 (drop-down) or 22 (the third
// list kind) in the finished rubber band; 1, or 0 when cancelled or failed.
int InsertFormFieldObject(Document* document, DocumentView* view, int tool);
// A new field of the kind in the rectangle (left, top, right, bottom) on
// the page (negative: in the text): check boxes and drop-downs are measured,
// named and set up in their sheet. NULL when the sheet was cancelled or the
// field cannot be made or placed.
DocObject* CreateFormFieldObject(Document* document, DocumentView* view, int kind, const int16_t rectangle[4],
                                 int32_t page);
// Commands 6030 and 6032: a new check box or drop-down at the cursor,
// anchored in the text with one undo step; 1 or 0.
int InsertCheckBoxField(DocumentView* view, int unused);
int InsertDropDownField(DocumentView* view, int unused);

// Measures the field for the view's screen.
void MeasureFormFieldInView(DocumentView* view, DocObject* field);
