// The word dictionary dialog: the entries of the multilingual dictionary
// ("euro.thn") in which a word occurs, the translations of a chosen entry
// with their notes, and a translation put in the word's place.
#pragma once

struct DocumentView;

// Runs the dialog; 1, or 0 when the dictionary cannot be opened or the
// dialog cannot be made (nothing is shown).
int RunWordDictionaryDialog(DocumentView* view);
