// The thesaurus dialog: the meanings and synonyms of the word at the cursor
// from its language's thesaurus, with a history of the words looked up, and
// a synonym put in the word's place.
#pragma once

struct DocumentView;

// Runs the dialog; 1, or 0 when there is no thesaurus for the language at
// the cursor or the dialog cannot be made (nothing is shown).
int RunThesaurusDialog(DocumentView* view);
