// Replacing the word before the cursor when a delimiter is typed: the
// correction of a word the dictionaries reject, offered while typing.
#pragma once

struct DocumentView;
struct TextFlow;
struct UndoRecord;

constexpr int kExpansionBufferSize = 2048;
// A longer word is never corrected while typing.
constexpr int kMaxCorrectedWordLength = 43;

// Called with each typed character while a typing aid is on: 1 when the word
// before the cursor was replaced (as an undo step of its own, with the
// record's resume point set), else 0.
int ExpandWhileTyping(TextFlow* flow, DocumentView* view, UndoRecord* record, int character);
// The word that ends at the cursor, zero-terminated in at most size - 1 bytes
// with inline codes left out: in whitespace mode everything back to white
// space, else the letters and digits. Its length, 0 when there is none (also
// inside an object or field result). charFormat receives the format at the
// word's start when given.
int GetWordBeforeCursor(DocumentView* view, char* buffer, int size, int whitespaceMode, int* charFormat);
// 1 when the low byte of the character ends a word to be corrected.
int IsTypingDelimiter(int character);
