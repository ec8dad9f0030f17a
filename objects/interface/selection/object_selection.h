// The objects a view has selected: one current object and any number of
// selected ones on one chain (the current inline object alone, the chain of
// one page, or the page objects of a page's section). Bit 0 of an object's
// selection byte marks it; the view keeps their count, and while the
// selection is shown with an object tool the outlines follow each change.
#pragma once
#include <cstdint>

struct DocObject;
struct DocumentView;

// Selects (or deselects) every object of the chain the view selects in,
// counting each change and drawing or erasing its outline at once; cleared,
// the count ends at 0; selected without a current object, the chain's head
// becomes current. 1.
int SetAllObjectsSelected(DocumentView* view, int select);
// Makes the object current and toggles its selection; without extend every
// other object is deselected first; NULL deselects all. Extend is off for an
// inline object and between page objects and the objects of one page, and a
// selected object without extend only becomes current. 1.
int SelectViewObject(DocumentView* view, DocObject* object, int extend);
// Draws (show 1) or erases the object's selection outline on its page.
void DrawObjectSelection(DocumentView* view, DocObject* object, int show);
// The object chain of the view's current page; NULL outside the document's pages.
DocObject* GetCurrentPageObjects(DocumentView* view);
// The first selected object of the selectable chain becomes current (none: NULL).
void PickCurrentObject(DocumentView* view);
// When the current object is a group member, the outermost group that holds
// it becomes the only selected object. 1.
int SelectOutermostGroup(DocumentView* view);
