// The strip manager: the dialog that lists the strips of the current context
// and switches them on or off, docks them, chooses their sub-context and
// fixed place, makes, renames and deletes the user's own strips, resets
// built-in ones and leads to customising.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct FieldRecord;
struct StripData;

// The strips that may be listed: fewer than this leave room for a new one.
constexpr int kStripManagerListLimit = 19;

int RunStripManager(HWND frame, int contextBit, int subContext);
LRESULT StripManagerCallback(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam,
                             LPARAM lParam, LPARAM extra);
void ApplyStripChanges(int changed, int contextFlags);
// The list position of the first strip of exactly that name, -1 none.
int FindStripByName(const char* name);
// 1, or 0 after saying so when a strip of that name (in any capitals) exists.
int IsNewStripNameFree(const char* name);
int ContextChoiceMask(int choice);
int ContextChoiceOfMask(int mask);
