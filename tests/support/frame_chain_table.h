// A table standing in the text of two linked text frames, for tests that lay
// out, draw, hit and save a row that goes on from one frame into the next.
#pragma once

struct Document;
struct DocumentView;
struct Paragraph;
struct Table;
struct TableObject;
struct TextFlow;
struct TextFrameObject;

struct FrameChainTable {
    TextFrameObject* frames[2];
    TextFlow* text;  // the chain's one flow
    TableObject* object;
    Table* table;      // one row of two cells
    Paragraph* after;  // the paragraph after the table
};

// Two frames on the first page, the second below the first and taller,
// linked into one chain whose text is `linesBefore` short paragraphs, a table
// of one row whose first cell holds `cellLines` lines and whose second holds
// "B", and a paragraph "after". Laid out for the view; 1 when made.
int MakeFrameChainTable(Document* document, DocumentView* view, int linesBefore, int cellLines, FrameChainTable* out);
