// The spelling entries on top of the pop-up menu of a marked word: its
// suggestions, more suggestions (the spelling dialog for this word), ignore
// everywhere and add to the user dictionary.
#pragma once
#include "resources/resource_ids.h"
#include "wince/api/types.h"

struct DocumentView;

constexpr int kSpellingMenuAlternatives = 10;
// The alternatives are commands 6500 to 6509; the other entries are the
// commands kCommandIgnoreEverywhere to kCommandReformChoice.
constexpr int kMenuFirstAlternative = 6500;

// Adds the entries for the selected marked word to the menu: its
// suggestions, or for a spelling the reform changed (mark 18) its other
// spellings under the entry of the reform choice dialog. 1 when entries were
// added, 0 when nothing applies (no checker or conversion table).
int BuildSpellingMenu(DocumentView* view, HMENU menu, int mark);
// Puts the alternative of the command (6500 to 6509) in the word's place; 1.
int ApplyMenuChoice(DocumentView* view, int command);
int IgnoreEverywhereCommand(DocumentView* view);
int AddWordCommand(DocumentView* view);
int MoreSuggestionsCommand(DocumentView* view);
