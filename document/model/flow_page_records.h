// The page records of a text flow: one PageRecord per layout block, made with
// the flow and grown by the formatter as the flow goes on to further pages.
#pragma once

struct Document;
struct PageRecord;
struct TextFlow;

// One PageRecord for a new flow; for the main flow also the page list. The
// main text's records and page list come from the process heap, so that a
// document of any number of pages can hold them (a pool block would end the
// text at about a thousand pages).
int AllocFlowPageRecords(TextFlow* flow);
// Grows the flow's PageRecords (and the main text's page list) to `count`
// zeroed entries and sets the count; 1, 0 when memory is exhausted or the
// count is more than a line can name (8192), nothing changed then.
int EnsurePageRecords(TextFlow* flow, int count);
// Frees the flow's PageRecords (and the main text's page list).
void FreeFlowPageRecords(TextFlow* flow);
PageRecord* CopyPageRecord(Document* document, TextFlow* flow, int block);
