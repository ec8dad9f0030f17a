// Interim service: releasing the table of a table paragraph, until the tables are built.
// The table side of table paragraphs: a paragraph whose text is one anchor
// per table row, all naming the same table object.
#pragma once

struct Document;
struct Paragraph;

// Destroys the table object anchored in a table paragraph.
void FreeTableOfParagraph(Document* document, Paragraph* paragraph);
