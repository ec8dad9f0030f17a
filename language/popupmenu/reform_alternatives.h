// The spellings a conversion table gives for a word whose spelling the
// reform changed, offered on top of its pop-up menu.
#pragma once
#include "wince/api/types.h"

struct SpellChecker;

// Adds the header of the reform choice dialog and the word's alternatives
// (the word is in the menu state); 1, or 0 without a conversion table.
int BuildReformMenu(SpellChecker* checker, HMENU menu);
