// Text through the program's clipboard: the selection cut or copied into it
// or dragged through it, and text that other programs put on the system
// clipboard made into paragraphs of a document.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct DocumentView;
struct Paragraph;
struct TextFlow;
struct TextPosition;

// The view's text selection goes to the clipboard (cut 1 takes it out of
// the flow as one undo step). 1, or 0 with the clipboard left empty.
// Puts a text chain taken out of a document on the internal clipboard; the
// clipboard format of a picture anchored at its start, 0 when none.
int32_t HoldTextChain(Document* document, Paragraph* chain);
int CopyOrCutText(HWND window, TextFlow* flow, DocumentView* view, int cut);
// The start of the row before the paragraph of start, where the layout
// restarts when text is taken out; false while that paragraph is not laid out.
bool CutReflowStart(TextFlow* flow, const TextPosition& start, TextPosition* out);
// The system clipboard's text becomes the clipboard's content (kind 1, in
// the document). 1, also when there is no text; 0 when out of memory.
int ImportClipboardText(HWND window, Document* document);
// A chain of new paragraphs of the document from the system clipboard's
// text in the format (1 or 13; the clipboard must be open): CR ends a
// paragraph and a following LF is skipped, a lone LF stays a line break, a
// zero ends the text. *found is 0 when the format is not there. NULL with
// nothing kept when out of memory (or when there is no text).
Paragraph* ReadClipboardTextChain(Document* document, uint32_t format, int* found);
