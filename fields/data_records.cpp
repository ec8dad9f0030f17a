// Interim service: no data source is held open, until the data sources are built.
#include "fields/data_records.h"

int LoadCurrentDataRecord(Document*) { return 0; }
