// Interim service: the tool bar's list of object names, until the object list of the command bars is built.
#pragma once

struct Document;
struct DocumentView;

// Refills the tool bar's list of object names.
void UpdateObjectCommandStates(Document* document, DocumentView* view);
