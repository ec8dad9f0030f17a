// Interim service: splitting a paragraph at a position, until the editing engine is built.
// Splitting a paragraph in two at a text position.
#pragma once

struct TextFlow;
struct TextPosition;

// Splits the paragraph at the position: a new paragraph after it takes the
// rest of the text, led by the attribute codes that give it the format in
// force at the split. 1, or 0 (nothing changed) for a table paragraph, a
// position inside a code or when memory or the length limit refuses it.
int SplitParagraph(TextFlow* flow, const TextPosition* position, int flags);
