// Interim service: form fields drawn as boxes and the selectable chain, until the objects are built.
#pragma once
#include <cstdint>

struct DocObject;
struct DocumentView;
struct DrawingContext;

// A check box: a framed square (crossed when checked, grey when selected); 1.
int DrawCheckBoxField(DocObject* checkBox, DocumentView* view, DrawingContext* context, int printing);
// A drop-down: a framed box with its button (grey when selected); 1.
int DrawDropDownField(DocObject* dropDown, DocumentView* view, DrawingContext* context, int printing);
// The first object of the chain the view selects in and how many of it
// count: the current inline object alone, or the object chain of the page
// of the view's object selection.
DocObject* GetSelectableObjects(DocumentView* view, int32_t* limit);
