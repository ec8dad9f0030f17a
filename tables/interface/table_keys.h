// The keys that act on the cells of a table while the cursor stands in one.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct DocObject;
struct DocumentView;

// Offered every view message while the view works in a table of the table
// object. Tab moves to the next cell, Shift+Tab to the previous one (in a
// form to the next or previous field), Ctrl+Tab types a tab into the cell;
// the tab character that follows a Tab key is swallowed. The arrow keys move
// in the cell's text and, at its edge, to the cell beside, above or below,
// and past the table's edge into the text around it; with a block selected
// they move its end (Shift) or drop it, as do Page Up, Page Down, Home and
// End. The pen selects blocks and drags column borders (table_mouse.h).
// A result above
// 0xFFFF means handled; anything else goes on to the view's own input.
uint32_t HandleTableMessage(Document* document, DocumentView* view, DocObject* tableObject, UINT message, WPARAM wParam,
                            LPARAM lParam);
