// Selected text taken out of a flow as a detached chain, and whole chains
// put in at the cursor: the text of another document inserted into this one.
#pragma once
#include <cstdint>

struct Document;
struct DocObject;
struct DocumentView;
struct Paragraph;
struct TextFlow;
struct TextPosition;

// Takes start..end out as a chain named by start's paragraph. cut 0 leaves
// the flow as it is and works on copies; cut 1 closes the gap, and end then
// names where the cursor goes. 1, or 0 on failure.
int ExtractSelectedChain(TextFlow* flow, TextPosition* start, TextPosition* end, int cut);
// The object anchored at the very start of the chain, else NULL; *format is
// 8 (a device-independent bitmap) for a picture, else 0.
DocObject* LeadingAnchorObject(Document* document, Paragraph* chain, int32_t* format);
// The main text of `source` (NULL: the program's clipboard, after taking in
// the system clipboard's text when the program's own content is not current)
// inserted at the cursor, replacing a text selection; withUndo records the
// step. 1, or 0 when nothing was inserted.
int InsertFragment(TextFlow* flow, DocumentView* view, Document* source, int flags, int withUndo);
// Links a chain of the flow's document in at the cursor, which goes behind it
// (with selectInserted the chain becomes the selection); the layout restarts
// from reflow (or the chain's start when earlier), none: it is not laid out
// again. 1 or 0.
int PlaceChainAtCursor(TextFlow* flow, DocumentView* view, Paragraph* chain, const TextPosition* reflow,
                       int selectInserted);
// A chain of new paragraphs of the view's document inserted at the cursor in
// the paragraph format there, replacing a text selection; the chain is the
// flow's from then on, or freed on failure. 1 or 0.
int InsertTextChain(TextFlow* flow, DocumentView* view, Paragraph* chain, int withUndo);
// Every paragraph of the chain takes format K (-1: the view's paragraph
// format) with the view's pending character format as its default. 1 or 0.
int ApplyParagraphFormatToChain(DocumentView* view, int32_t paraFormat, Paragraph* chain);
