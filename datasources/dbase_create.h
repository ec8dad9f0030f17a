// New dBASE tables written from field descriptors, as the database structure
// dialog creates them.
#pragma once
#include <cstdint>

#include "kits/xbase/xbase.h"

// Writes a new empty table (and its memo file when a field is of type M) at
// path. The table is made beside an existing file of that name and takes its
// place only once it is complete: a table that cannot be made leaves the old
// one as it was. 1, or 0.
int CreateDbaseTableFile(const char* path, const XbaseFieldInfo* fields, int32_t count);
