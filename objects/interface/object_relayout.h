// Laying an object out again after it changed, and the text of its page
// around it.
#pragma once
#include <cstdint>

struct Document;
struct DocObject;
struct OleObject;
struct PageObjectList;

// After a change of the object: marks it changed for the writer, moves it to
// newPage (negative: stays), lays its content out again by kind (a frame's
// text, a table's rows, a turned picture's offsets with relayoutText, an
// embedded object's content size), and with invalidate lays the page's text
// out again around it; with invalidate or redraw its views repaint it. The
// kind's result: 0 for form fields and on failure, else 1.
int ReformatObject(Document* document, DocObject* object, int32_t newPage, bool relayoutText, bool invalidate,
                   bool redraw);
// Lays the main text of the object's page out again from the row before the
// page starts (for a page object: the first page of its section's run),
// and, for an object the text flows around, the frames of that page that
// follow such objects. Without force only objects the text flows around or
// that stand in the text count. 1 when anything was queued, else 0.
int RelayoutAroundObject(Document* document, DocObject* object, bool force);
// Every frame of the chain that follows the objects around it lays its text
// out again from the start.
void RelayoutPageFrames(Document* document, PageObjectList* list);
// Stores the content size (the box less margins and insets) of an embedded
// object when it is positive in both directions. 1.
int UpdateOleContentSize(Document* document, OleObject* ole);
