// What the main frame shows for the active document: its menu, its key
// table and the control strips of a context.
#pragma once
#include "wince/api/types.h"

struct KeyTable;

// The table the keys are looked up in; NULL: the program's default table.
const KeyTable* SetAcceleratorTable(KeyTable* keyTable);
// The frame's menu; NULL: the menu without documents.
void SetFrameMenu(HMENU menu, int unused, int state);
// Context 0 (no document) or 1 (a document) with its flags; another context
// shows the context last chosen again.
void ShowContextStrips(int context, int flags);
void SetCloseWithDocument(int value);
// The main menu and the documents' menu bar are made anew from the resource
// file: their labels carry the shortcut texts and the interface's language.
void ReloadMenus();
// The menu-bar buttons of the strips label their menus anew.
void RefreshMenuBarButtons();
