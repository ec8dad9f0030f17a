// Background spelling: in idle time the words of paragraphs flagged as
// unchecked are judged, and a spelling mark (a field code of kind 18 with
// one data byte, the mark value) is put before every word that is not
// acceptable and taken from every word that is.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct DocumentView;
struct Paragraph;
struct TextFlow;

constexpr int kMarkNotAcceptable = 1;
constexpr int kSpellingMarkLength = 9;

// Records the time of a key or character, after which the idle steps wait.
void NoteInputTime(UINT message);
// The word at the cursor, passed over while it was typed, is judged after
// the next character, key or tap.
void NoteViewInput(DocumentView* view, UINT message);
// 1 when background spelling has unchecked text of the document to go
// through in the view's idle steps.
int SpellingWorkPending(Document* document, DocumentView* view);
// One idle step; 1 when unchecked text remains (idle messages should go on).
// Within the pause after input it answers 0 and has a timer bring the idle
// steps back when the pause is over.
int BackgroundSpellStep(Document* document, DocumentView* view);
// Judges the words of one paragraph; 1 when its text changed. Gives way to
// waiting input (leaving the paragraph flagged) unless it brings marks up to
// date at once.
int CheckParagraphSpelling(TextFlow* flow, DocumentView* view, Paragraph* paragraph);
// Checks the flagged paragraphs from `first` to the end of the flow and has
// the flow laid out again from the first one that changed.
void CheckFlowParagraphs(Document* document, TextFlow* flow, Paragraph* first, DocumentView* view);
// After a word became acceptable: brings every existing mark up to date at
// once, without judging words that carry none.
void RecheckDocumentSpelling(Document* document, DocumentView* view);
// Whether misspelt words are marked while typing (an option of the settings).
bool BackgroundSpellingOn();
