// The table side of table paragraphs: a paragraph whose text is one anchor
// per table row, all naming the same table object.
#pragma once

struct DocObject;
struct Paragraph;

// Rewrites the paragraph's text as one anchor of the object per row, rows
// from 0; no rows leave it empty. 0 when the text cannot grow to hold them.
int FillTableRowAnchors(Paragraph* paragraph, DocObject* tableObject, int rowCount);
