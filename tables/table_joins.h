// Interim service: splitting and merging the tables of table paragraphs (refused), until the tables are built.
// Splitting a table where its paragraph is split, and merging the tables of
// two joined table paragraphs.
#pragma once

struct Document;
struct Paragraph;

// The rows whose anchors stand in `tail` become a table object of their own; 1 or 0.
int SplitTableAtParagraph(Document* document, Paragraph* head, Paragraph* tail);
// Moves the rows of `second`'s table into `first`'s; 1, or 0 with both unchanged.
int MergeTables(Document* document, Paragraph* first, Paragraph* second);
