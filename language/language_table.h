// Interim service: no language table is loaded, until the language services are built.
// The language table of the program folder ("language.inf").
#pragma once
#include <cstdint>

// Reads the language table into memory; the status of closing the file, 0
// when the table was not read.
int32_t LoadLanguageTable();
// Frees the table that LoadLanguageTable read, if any.
void ReleaseLanguageTable();
