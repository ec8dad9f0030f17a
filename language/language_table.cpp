// Interim service: no language table is loaded, until the language services are built.
#include "language/language_table.h"

// Loading reports 0 and releasing has nothing to free.
int32_t LoadLanguageTable() { return 0; }

void ReleaseLanguageTable() {}
