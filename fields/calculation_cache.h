// Interim service: no calculation buffer is kept, until the calculation engine is built.
// The calculation engine keeps a buffer of its last evaluation; a relayout
// of a whole document drops it so that formulas are evaluated afresh.
#pragma once

void DropCalcCache();
