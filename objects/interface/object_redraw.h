// One object drawn, erased or invalidated in a view: after a change to an
// object only its own area of the view is painted again.
#pragma once
#include <cstdint>

struct Document;
struct DocObject;
struct DocumentView;

// A zeroed object record of the size from the document's heap, hung at the
// head of the chain of the page under the current drag; NULL when out of
// memory or when it cannot be hung there (the record is freed).
DocObject* AllocPlacedObject(Document* document, DocumentView* view, uint32_t size);
// Takes the object off the view's screen: an object that the text flows
// around or that stands in the text is painted over with the document's
// background at once (lines are left alone), any other's area invalidated.
void EraseObject(DocumentView* view, DocObject* object);
// Draws the object into the view at once with its background, and its
// selection marks when it is selected under an object tool; the area of an
// object the text does not flow around is invalidated as well, so that the
// objects over it come back.
void RedrawObject(DocumentView* view, DocObject* object);
// Invalidates the view's window over the object's outer box, with two device
// pixels around it and one more for rounding.
void InvalidateObjectArea(DocumentView* view, DocObject* object);
