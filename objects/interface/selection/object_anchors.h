// Leaving an inline object for the text around it, and where the blocks of a
// flow lie on their pages.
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

// Puts a caret at the anchor of an inline object in its flow: before it for
// up and left, after it for down and right. 1, or 0 when the object has no
// anchor that can be found.
int MoveCursorToObjectAnchor(Document* document, DocumentView* view, DocObject* object, int direction);
// The page position of a flow block; (0, 0) when there is none.
void FlowBlockPageOrigin(TextFlow* flow, DocumentView* view, int block, int32_t* x, int32_t* y);
