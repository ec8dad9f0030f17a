// Interim service: no data source is held open, until the data sources are built.
// The current record of a document's data source, read into its merge fields.
#pragma once

struct Document;

// 1 when the field values of the current record were read; 0 when the
// document holds no open data source.
int LoadCurrentDataRecord(Document* document);
