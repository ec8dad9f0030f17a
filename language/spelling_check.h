// The interactive spelling check: a modeless dialog beside the text steps
// from word to word that the dictionaries reject and lets the user change,
// change everywhere, ignore, ignore everywhere or add each.
#pragma once

struct DocumentView;

// The handler of the Spelling command; 1.
int RunSpellCheckCommand(DocumentView* view);
// Runs the dialog from the view's cursor until the text is checked or the
// user closes it.
void RunSpellCheck(DocumentView* view);
// The check of the word at the cursor alone, for more suggestions than its
// pop-up menu shows: 1 when the user dealt with it (changed, ignored or
// added it), 0 when the dialog was closed.
int RunSpellCheckOnWord(DocumentView* view);
// 1, or 0 when the list is full (the user has been told).
int AddToSpellCheckIgnoreList(const char* word);
// The words ignored everywhere, kept until the program ends.
const char* SpellCheckIgnoreList();
// At shut-down.
void FreeSpellCheckState();
