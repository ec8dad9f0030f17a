// Menus follow the command states when they open: enabled, checked,
// relabelled, some items removed.
#pragma once
#include "wince/api/types.h"

struct DocumentView;

int UpdateMenuState(DocumentView* view, HMENU menu, int menuIndex, int single);
void InitMenuPopup(DocumentView* view, HMENU menu, int menuIndex);
void InitFrameMenuPopup(HMENU menu, int menuIndex);
// Brings a context menu up to date; the pop-up to track.
HMENU PrepareContextMenu(DocumentView* view, HMENU menu);
void EnableMenuCommand(HMENU menu, UINT command, int enabled);
void CheckMenuCommand(HMENU menu, UINT command, int checked);
