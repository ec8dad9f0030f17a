// The suggestions for a rejected word as the spelling dialogs show them: the
// word (control 17), a proposal in the edit field of a combobox over the
// suggestions (control 10) and a status line (control 18), filled one
// suggestion at a time between the dialog's messages.
#pragma once
#include "wince/api/types.h"

struct SpellChecker;

enum SuggestionControl { kSuggestionCombo = 10, kSuggestionWord = 17, kSuggestionStatus = 18 };

// One step. With newWord the dialog shows the word and an empty list first.
// The first suggestion becomes the proposal. 1 while more may come, 0 when
// they are exhausted.
int FillSuggestionList(SpellChecker* checker, HWND dialog, const char* word, int newWord);
