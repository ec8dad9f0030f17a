/*
 * Empties the document's variable list and raises its recalculating flag before a pass, then
 * lowers it afterwards.
 */
#include "fields/calculation/recalculation.h"

#include "document/model/document.h"
#include "fields/calculation/references/calc_variables.h"

void BeginRecalculation(Document* document) {
    ClearCalcVariables(document);
    document->recalculating = 1;
}

void EndRecalculation(Document* document) { document->recalculating = 0; }
