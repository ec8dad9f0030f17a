// Stepping through a document's objects with the keyboard and activating
// one: scrolling to it, selecting it and entering its text.
#pragma once

struct DocObject;
struct DocumentView;

int SelectNextObject(DocumentView* view, bool forward);
int ActivateObject(DocumentView* view, DocObject* object, bool direct);
