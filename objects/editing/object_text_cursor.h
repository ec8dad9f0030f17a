// The cursor between objects and the text: into the text an object holds,
// out of an inline object to the text around it; and where the blocks of a
// flow lie on their pages.
#pragma once
#include <cstdint>

struct Document;
struct DocObject;
struct DocumentView;
struct TextFlow;

// EnterObjectText modes
constexpr int kEnterAtEnd = 3;
constexpr int kEnterAtStart = 4;

// Puts the cursor into the text of a text frame or a table, or of a group's
// first member that takes it; 1, or 0 for a kind without text.
int EnterObjectText(DocumentView* view, DocObject* object, int mode);

// MoveCursorToObjectAnchor directions
constexpr int kLeaveUp = 1;
constexpr int kLeaveDown = 2;
constexpr int kLeaveLeft = 3;
constexpr int kLeaveRight = 4;

// Puts a caret at the anchor of an inline object in its flow: before it for
// up and left, after it for down and right. 1, or 0 when the object has no
// anchor that can be found.
int MoveCursorToObjectAnchor(Document* document, DocumentView* view, DocObject* object, int direction);
// The page position of a flow block; (0, 0) when there is none.
void FlowBlockPageOrigin(TextFlow* flow, DocumentView* view, int block, int32_t* x, int32_t* y);
