// Runs of generated paragraphs (an index, a table of contents) taken out of a
// flow and linked into one, the page and column breaks moving with them so
// that the text keeps its sections.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;
struct Paragraph;
struct TextFlow;
struct UndoRecord;

// The first paragraph of the flow with a flag of the mask, else NULL.
Paragraph* FirstFlaggedParagraph(const TextFlow* flow, uint16_t mask);
// The last such paragraph, else NULL.
Paragraph* LastFlaggedParagraph(const TextFlow* flow, uint16_t mask);
// Takes every paragraph with a flag of the mask out of the flow and frees
// it; the paragraph after each run takes the run's section or column start
// and its page and column breaks when it has none of its own. The number of
// paragraphs removed.
int RemoveFlaggedParagraphs(Document* document, TextFlow* flow, uint16_t mask);
// Links the chain in after `after` (NULL: at the head); the paragraph after
// it hands the chain's first paragraph its section or column start and its
// breaks. With a view, the view goes to the flow with its caret at the
// chain's start. 1, or 0 with the chain freed.
int LinkGeneratedParagraphs(DocumentView* view, TextFlow* flow, Paragraph* after, Paragraph* chain);
// The undo step of replacing the flow's paragraphs flagged with the mask by
// paragraphs linked before `before`: a snapshot of the run from the first
// flagged paragraph (or `before`) to the paragraph after the last (or
// `before`). NULL when it cannot be made.
UndoRecord* SnapshotGeneratedRun(DocumentView* view, TextFlow* flow, uint16_t mask, Paragraph* before);
// Removes the flow's flagged paragraphs and links the chain (NULL: none) in
// before `before`. 1, or 0 with the chain freed.
int ReplaceGeneratedRun(DocumentView* view, TextFlow* flow, uint16_t mask, Paragraph* before, Paragraph* chain);
