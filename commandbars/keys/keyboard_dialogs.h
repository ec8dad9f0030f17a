// The keyboard dialogs: the maps dialog lists the named keyboard maps and
// makes, renames, deletes, resets and edits them and chooses the current one;
// the key assignment dialog binds keys and two-key sequences to commands of
// one map and removes them.
#pragma once
#include <cstdint>

#include "commandbars/keys/keyboard_map.h"
#include "wince/api/types.h"

struct Document;
struct DocumentView;

int RunKeyboardMapsDialog(DocumentView* view);
int RunKeyAssignmentDialog(HWND owner, Document* document, int slot);

// The category of line n of the category list (categories offered in the
// keyboard dialogs, in order); -1 when there is none.
int KeyDialogCategory(int line);
// The command of line n of the command list of a category, 0 when none.
int KeyDialogCommand(int category, int line);

// Binds the key (with its second key, 0 none) to the command in the map:
// the bindings of the same key whose second key matches go first, the new
// one is appended. 0 when the map had that binding already (nothing changes),
// -1 when out of memory, else 1.
int AssignKeyInMap(KeyboardMap* map, ModifiedKey key, uint16_t secondKey, uint16_t command);
// Removes the n-th binding of the command, counted in map order; 1 when there was one.
int RemoveCommandKey(KeyboardMap* map, uint16_t command, int n);
