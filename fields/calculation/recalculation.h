// A recalculation pass: the whole document laid out again with every formula
// evaluated afresh, from no variables, in layout order.
#pragma once

struct Document;

void BeginRecalculation(Document* document);
void EndRecalculation(Document* document);
