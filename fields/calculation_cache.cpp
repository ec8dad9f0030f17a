// Interim service: no calculation buffer is kept, until the calculation engine is built.
#include "fields/calculation_cache.h"

void DropCalcCache() {}
