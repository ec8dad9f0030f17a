// Making and releasing objects and the page records of flows.
#pragma once

struct Document;
struct DocObject;
struct DocumentView;
struct PageRecord;
struct TextFlow;

// Takes the object out of the object list and its page chain, frees what it
// owns by kind (a frame's text only from the first frame of its chain) and
// the record. 1, or 0 when a picture's file cannot be released: the object
// is then kept as it was.
int DestroyObject(Document* document, DocObject* object);
// One PageRecord for a new flow; for the main flow also the page list. The
// main text's records and page list come from the process heap, so that a
// document of any number of pages can hold them (a pool block would end the
// text at about a thousand pages).
int AllocFlowPageRecords(TextFlow* flow);
// Grows the flow's PageRecords (and the main text's page list) to `count`
// zeroed entries and sets the count; 1, 0 when memory is exhausted or the
// count is more than a line can name (8192), nothing changed then.
int EnsurePageRecords(TextFlow* flow, int count);
// Frees what the document's objects keep outside its pools before the pools
// go: the data of embedded objects (too large for the pools) on the process
// heap, and the uses of temporary picture files.
void ReleaseObjectHeapData(Document* document);
// Frees the flow's PageRecords (and the main text's page list).
void FreeFlowPageRecords(TextFlow* flow);
PageRecord* CopyPageRecord(Document* document, TextFlow* flow, int block);
