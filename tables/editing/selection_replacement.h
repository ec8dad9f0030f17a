// A text selection replaced by the main text of a document built aside:
// conversions and sorts make their result first, so that a failure before
// the replacement leaves the text as it was.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;
struct Paragraph;

// A chain of copies that does not go in: its objects leave the document's
// list and it is freed.
void DropParagraphChain(Document* document, Paragraph* chain);
// The chain (of the view's document, unlinked) replaces the view's text
// selection, or goes in at the cursor, as one undo step of the type; the
// cursor goes behind it. 1, or 0 with the text as it was and the chain freed.
int ReplaceSelectionWithChain(DocumentView* view, Paragraph* chain, int32_t undoType);
// The main text of `source` (with copyFlags, see paragraph_copy.h) replaces
// the view's text selection, or goes in at the cursor, as one undo step of
// the type; the cursor goes behind it. 1, or 0 with the text as it was.
int ReplaceSelectionWithText(DocumentView* view, Document* source, int32_t undoType, int copyFlags);
