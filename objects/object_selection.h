// Interim service: selecting objects and entering their text, until the objects are built.
// Selecting objects in a view, entering their text and the page position of
// the flow blocks that hold them.
#pragma once
#include <cstdint>

struct Document;
struct DocObject;
struct DocumentView;
struct TextFlow;

// MoveCursorToObjectAnchor directions
constexpr int kLeaveUp = 1;
constexpr int kLeaveDown = 2;
constexpr int kLeaveLeft = 3;
constexpr int kLeaveRight = 4;
// EnterObjectText directions
constexpr int kEnterAtEnd = 3;
constexpr int kEnterAtStart = 4;

// Makes the object the view's current object and selects it; without extend
// every other object is deselected first; NULL deselects all. With extend its
// selection toggles instead, unless it is inline or of another chain (page
// objects against the objects of one page). The view's count follows.
void SelectViewObject(DocumentView* view, DocObject* object, int extend);
// Selects (or deselects) every object of the chain the view selects in,
// keeping the count; 1.
int SetAllObjectsSelected(DocumentView* view, int select);
// The first selected object of that chain becomes current (none: NULL).
void PickCurrentObject(DocumentView* view);
// Puts the cursor into the text of a text frame or a table; 1, or 0 for a
// kind without text.
int EnterObjectText(DocumentView* view, DocObject* object, int mode);
// Puts a caret at the anchor of an inline object in its flow: before it for
// directions 1 (up) and 3 (left), after it for 2 (down) and 4 (right). 1, or
// 0 when the object has no anchor that can be found.
int MoveCursorToObjectAnchor(Document* document, DocumentView* view, DocObject* object, int direction);
// The page position of a flow block; (0, 0) when there is none.
void FlowBlockPageOrigin(TextFlow* flow, DocumentView* view, int block, int32_t* x, int32_t* y);
