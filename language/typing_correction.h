// Corrections while typing: a word the dictionaries reject is selected when
// a delimiter follows it, and a small pop-up offers its corrections.
#pragma once

struct DocumentView;
struct TextFlow;

// The options word bits the corrections consult.
constexpr unsigned kOptionCorrectWhileTyping = 0x0004;
constexpr unsigned kOptionCorrectionSound = 0x0020;

// 1 when the buffer holds the replacement and the word is selected (the
// caller replaces the selection by the buffer); kCorrectionModuleDefined when
// the word, selected, names a text module the user just defined (the caller
// puts the module's text in its place); 0 when nothing is to be done (the view
// then has a caret where it had one before).
int CorrectWhileTyping(TextFlow* flow, DocumentView* view, char* word, int size, int charFormat, int character);
// Selects from the cursor back to the start of the word; the cursor stands at
// the word's start. 1.
int SelectBackToWordStart(DocumentView* view);
// The same back to the previous blank.
int SelectBackToBlank(DocumentView* view);
// Puts the text in the place of the selection as one undo step; 1, or 0 when
// the text could not be put there.
int InsertCorrection(TextFlow* flow, DocumentView* view, const char* text);

// The words ignored everywhere while typing, until the program ends (the
// interactive check keeps a list of its own).
const char* TypingIgnoreList();
// 1, or 0 when the list is full (the user has been told).
int AddToTypingIgnoreList(const char* word);
// At shut-down; writes the text modules when they changed.
void FreeTypingCorrection();
