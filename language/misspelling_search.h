// The walk of the interactive spelling check: from the view's cursor through
// its flow and the flows after it, word by word, to the next word that is not
// acceptable, which becomes the selection.
#pragma once

struct DocumentView;

// 1 when a word was found, selected and scrolled into sight (word and
// language receive it); 0 at the end of the text. The ignore list (a word
// list) and the change list (pairs of a word and its replacement) may be
// NULL; words of the change list are replaced on the way. With everyWord
// each word is taken, which applies the change list to the rest of the text.
int FindNextMisspelling(DocumentView* view, char* word, int size, int* language, const char* ignoreList,
                        char* changeList, int everyWord);
// Puts the replacement in the place of the selected word, with matchCase
// capitalised as the word was (all capitals, or a capital first letter), as
// an undo step of the spelling check; 1, or 0 when it could not be put there.
int ReplaceSelectedWord(DocumentView* view, const char* word, const char* replacement, int matchCase);
