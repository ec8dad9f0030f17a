// What the look-up dialogs (thesaurus, word dictionary) share: item texts of
// their lists and word boxes, the history of the words looked up, the case
// forms of a word and trimming.
#pragma once
#include "wince/api/types.h"

struct ThesaurusFile;

LRESULT SendToItem(HWND dialog, int id, UINT message, WPARAM wParam, const void* lParam);
// The text of a list's (LBM_GETTEXT) or a combobox's (CBM_GETITEMTEXT) entry, cut to size.
void GetEntryText(HWND dialog, int id, UINT message, int index, char* text, int size);
// The word goes to the top of the word box's history unless it holds it in
// exactly this spelling, and becomes the box's text.
void PutInHistory(HWND dialog, int wordBox, const char* word);
// The word with its first character small (form 0) and capital (form 1), at
// most size - 1 bytes each, and whether the file holds each as a headword.
void WordCaseForms(ThesaurusFile* file, const char* word, char (*forms)[80], bool* present);
// Removes leading blanks and cuts trailing ones.
void TrimBlanks(char* word);
