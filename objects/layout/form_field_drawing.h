// Check boxes and drop-down fields drawn on screen and on paper. On screen
// the field shows its background (grey under field shading), a selected
// field in form mode is highlighted, and a drop-down with entries shows its
// button; on paper a field shows only what its format gives it.
#pragma once

struct DocObject;
struct DocumentView;
struct DrawingContext;

// Each draws the field in the context's page coordinates; 1.
int DrawCheckBoxField(DocObject* checkBox, DocumentView* view, DrawingContext* context, int printing);
int DrawDropDownField(DocObject* dropDown, DocumentView* view, DrawingContext* context, int printing);
