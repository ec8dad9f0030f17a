// Making and releasing objects and the page records of flows.
#pragma once

struct Document;
struct DocObject;
struct DocumentView;
struct PageRecord;
struct TextFlow;

// Takes the object out of the object list and its page chain, frees what it
// owns by kind and the record.
void DestroyObject(Document* document, DocObject* object);
// One PageRecord for a new flow; for the main flow also the page list.
int AllocFlowPageRecords(TextFlow* flow);
PageRecord* CopyPageRecord(Document* document, TextFlow* flow, int block);
// Refills the tool bar's list of object names.
void UpdateObjectCommandStates(Document* document, DocumentView* view);
