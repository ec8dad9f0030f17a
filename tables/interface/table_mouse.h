// The pen over a table the cursor works in: a drag out of a cell selects a
// block of cells, and resting on a cell's left or right edge turns the
// pointer into the column-border tool, whose press drags that border.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct DocObject;
struct DocumentView;

// DocumentView::tool while the pointer rests on a column border.
constexpr int32_t kToolColumnBorder = 2;
// How near to a cell's edge the pointer counts as on it, in device pixels.
constexpr int32_t kBorderHoverPixels = 2;

// The pen messages (press, move, release) and the idle turns while a column
// border is dragged, as HandleTableMessage takes them: a result above 0xFFFF
// when the table took the message.
uint32_t HandleTableMouse(Document* document, DocumentView* view, DocObject* tableObject, UINT message, WPARAM wParam,
                          LPARAM lParam);
// The pen moved to the window point over the table: 1 when the table took
// the move (a block or a border dragged, a border under the pointer),
// 0 when the view's own handling goes on.
int TableMouseMove(Document* document, DocumentView* view, DocObject* tableObject, int32_t x, int32_t y, LPARAM point);
// 1 when the window point rests on a cell's left or right edge (within
// kBorderHoverPixels), the view's tool then the column-border tool; else 0,
// and a view left with that tool goes back to the text tool.
int HoverColumnBorder(Document* document, DocumentView* view, DocObject* tableObject, int32_t x, int32_t y);
