#include "language/language_table.h"

// Interim form until the proofing tools read the table: no table is loaded,
// so loading reports 0 and releasing has nothing to free.
int32_t LoadLanguageTable() { return 0; }

void ReleaseLanguageTable() {}
