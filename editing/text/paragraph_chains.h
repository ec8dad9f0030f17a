// Detached paragraph chains: runs of paragraphs linked to each other but in
// no flow, as undo records and the clipboard hold them; cutting them out of
// a flow, linking them in, and inserting one at a position so that its ends
// merge with the text around it.
#pragma once

struct Document;
struct DocumentView;
struct Paragraph;
struct TextFlow;
struct TextPosition;

// Cuts first up to (not including) stop out of the flow; stop (NULL: the
// chain's end) takes first's place. 1.
int UnlinkParagraphs(TextFlow* flow, Paragraph* first, Paragraph* stop);
// Links the chain in after `after` (NULL: at the head); returns its last paragraph.
Paragraph* LinkParagraphsAfter(TextFlow* flow, Paragraph* after, Paragraph* chain);
// Splits at start, links the chain in and joins its ends with the text
// around; start then names where the inserted text begins, end where the
// old text resumes. 1, or 0 (a chain not yet linked is freed).
int InsertParagraphChainAt(TextFlow* flow, TextPosition* start, TextPosition* end, Paragraph* chain);
// Adds the objects anchored in the chain (frames' and cells' text included)
// to the document's object list, or takes them off it as the chain leaves
// the text, its bookmarks then kept unplaced. 1.
int RegisterChainObjects(Document* document, Paragraph* chain, int add);
void RemoveAnchorCode(char* anchor, Paragraph* paragraph);
