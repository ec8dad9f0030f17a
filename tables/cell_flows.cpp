// Interim service: the text flows of table cells (none yet), until the tables are built.
#include "tables/cell_flows.h"

// Table records, and with them cell flows, arrive with the tables subsystem;
// until then no flow is a cell of a table and no table has cells.
DocObject* CellFlowTableObject(TextFlow*) { return nullptr; }

TextFlow* GetCellFlow(Document*, DocumentView*, DocObject*, int, int, int) { return nullptr; }
