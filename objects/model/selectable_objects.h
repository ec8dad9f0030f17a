// The objects a view selects among.
#pragma once
#include <cstdint>

struct DocObject;
struct DocumentView;

// The first object of the chain the view selects in and how many of it
// count: the current inline object alone, or the object chain of the page
// of the view's object selection.
DocObject* GetSelectableObjects(DocumentView* view, int32_t* limit);
