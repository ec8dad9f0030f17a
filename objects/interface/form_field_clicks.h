// A tap of the pen on a form field with a text tool: a check box toggles, a
// drop-down offers its entries. And what follows any change of a field's
// value, by the pen or by a key.
#pragma once

struct DocObject;
struct DocumentView;

// The pen's press (ThePointerState()) on a check box or a drop-down: 1 when
// the tap was taken. Outside form mode only a tap on the box of a check box
// or the button of a drop-down counts, and a selected field is left to the
// object handling.
int FormFieldClick(DocumentView* view, DocObject* object);
// A field anchored in the text under the pen, handed on by the hit testing.
void ClickInlineObject(DocumentView* view, DocObject* object);
// After a field's value changed: the document is changed, the field drawn
// again, and the whole document laid out again when both the general and the
// document's option ask for it.
void FormFieldValueChanged(DocumentView* view, DocObject* field);
// Opens the entries of a drop-down field and takes the one picked; 1 when one was.
int OpenDropDownList(DocumentView* view, DocObject* dropDown);
