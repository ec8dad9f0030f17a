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
// The words ignored everywhere, kept until the program ends.
const char* SpellCheckIgnoreList();
// At shut-down.
void FreeSpellCheckState();
