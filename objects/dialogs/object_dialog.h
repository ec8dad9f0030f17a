// The object-properties command: the property sheet of the current object's
// kind, with one undo step when the sheet is confirmed.
#pragma once

struct Document;
struct DocObject;
struct DocumentView;

// The sheet of the object's kind; its result (0 when cancelled, in form
// mode, or for kinds without a sheet).
int ObjectDialog(Document* document, DocumentView* view, DocObject* object);
// The command and the double tap with the object tool: the sheet of the
// current object when at most one is selected, else after a press on a
// guide line the grid and guide-line sheet. 1, 0 in form mode.
int ObjectPropertiesCommand(Document* document, DocumentView* view);
