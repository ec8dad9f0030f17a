// The symbol dialog: the characters 32 to 255 of a chosen font as a grid,
// the selected one enlarged with its code. Insert > Symbol... puts the chosen
// character at the cursor in that font; the bullets dialog takes one for its
// bullet.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct DocumentView;
struct TextFlow;

// The character, and the font name (30 bytes) in place, come back as the
// user chose them; unchanged after Cancel. 1 when confirmed, else 0.
int RunSymbolDialog(HWND owner, Document* document, char* fontName, uint32_t* character);
// Insert > Symbol...: 1 when a character was inserted. Typing goes on in the
// font the selection had; the next use starts with the font chosen now.
int RunInsertSymbolCommand(TextFlow* flow, DocumentView* view);
// The character item k (0 to 223) of the grid shows: the grid fills its
// columns top to bottom, so that each of its 8 rows reads in code order.
int SymbolGridCharacter(int item);
