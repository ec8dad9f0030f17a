// The order in which a search walks the text flows of a document: into the
// frames and tables met in the text, from a flow to the next object with
// text, the notes of each page, the header and footer objects of the
// sections and back to the main text.
#pragma once

struct Document;
struct DocObject;
struct DocumentView;

// 1 when the cursor was put into the text of the inline object (a text frame
// or a table), at its end when backwards.
int EnterSearchObject(DocumentView* view, DocObject* object, int backwards);
// 1 when the search goes on in the view's (new) flow; 0 when it stops.
int NextSearchFlow(DocumentView* view, int backwards, int allFlows);
// 1 when the cursor was put into the next flow after the object (or the
// first one without an object) in document order.
int NextObjectFlow(Document* document, DocumentView* view, DocObject* object, int backwards);
// The object after this one in its chain, the page's notes after the chain's
// end; NULL when none is left.
DocObject* NextSearchObject(Document* document, DocObject* object);
// The frame of the note after the object's (a note frame's successor, or the
// page's first note), when it lies on the page; NULL otherwise.
DocObject* PageNoteObject(Document* document, DocObject* object, int page);
