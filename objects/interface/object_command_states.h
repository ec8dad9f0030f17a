// The object commands of the tool bars and menus: the list of object names
// that follows the selection, choosing an object by its name, and bringing
// the selected objects to the front or sending them to the back.
#pragma once

struct Document;
struct DocObject;
struct DocumentView;

// Whether lists of the document's objects name its page objects: not while
// page objects are locked, unless the header view shows them.
bool ListsPageObjects(const Document* document);
// Whether the object belongs in such a list.
bool ListsObject(const Document* document, const DocObject* object);
// Refills the tool bar's list of object names in object-list order, a last
// entry for "no single object", and selects the current object's name when
// exactly one object is selected, else that last entry.
void UpdateObjectCommandStates(Document* document, DocumentView* view);
// The object whose name the list shows (case ignored) is activated: 1. An
// unknown name clears the view's object selection: 0.
int SelectObjectByName(Document* document, DocumentView* view);
// Front: the selected objects of the page go to the head of its chain (the
// front-most place); else the unselected ones do, which sends the selected
// ones to the back. Each keeps its order among those moved; one undo step.
// 1, or 0 when the chain's order could not be recorded.
int ChangeObjectOrder(DocumentView* view, int front);
