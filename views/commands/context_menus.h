// The context menu at the pen: a tap-and-hold (or Shift+F10) opens the menu
// of what lies under the pen; two quick ones switch between the text and
// the object tool.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DocObject;
struct DocumentView;

// Menu numbers
constexpr int kContextMenuText = 2400;
constexpr int kContextMenuNoObject = 2440;
constexpr int kContextMenuMisspelt = 2442;
constexpr int kContextMenuTextFrame = 2800;
constexpr int kContextMenuObjects = 3000;

// The point is the message's lParam (window pixels).
void PenContextMenu(DocumentView* view, uint32_t keyFlags, LPARAM point);
// The menu of an object, of the objects selected, or of no object; 0 for none.
int ObjectContextMenuNumber(DocumentView* view, DocObject* object);
// 2442 on a misspelt word (which becomes the selection, its mark in *mark), else 2400.
int TextContextMenuNumber(DocumentView* view, int32_t x, int32_t y, int* mark);
// Selects what lies under the page point and loads its menu; the pop-up to
// track (its number in *number), or NULL.
HMENU BuildContextMenu(int* number, DocumentView* view, int32_t x, int32_t y, int page, LPARAM point,
                       uint32_t keyFlags);
