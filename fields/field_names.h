// Interim service: the built-in merge field names, until the fields are built.
// The merge field names a document offers while no data source is attached.
#pragma once

struct Document;

// Loads the built-in name list into the document's field-name table (one
// block: the item pointers followed by the texts); an empty table when the
// list is missing.
void BuildFieldNameTable(Document* document);
void FreeFieldNameTable(Document* document);
