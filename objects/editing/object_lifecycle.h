// Destroying objects and what they keep outside the document's pools.
#pragma once

// The page records of flows, made here before, belong to the model.
#include "document/model/flow_page_records.h"

struct Document;
struct DocObject;

// Takes the object out of the object list and its page chain, frees what it
// owns by kind (a frame's text only from the first frame of its chain) and
// the record. 1, or 0 when a picture's file cannot be released: the object
// is then kept as it was.
int DestroyObject(Document* document, DocObject* object);
// Frees what the document's objects keep outside its pools before the pools
// go: the data of embedded objects (too large for the pools) on the process
// heap, and the uses of temporary picture files.
void ReleaseObjectHeapData(Document* document);
