// Device API: random bytes from the system's cryptographic source, for names
// that others must not be able to guess.
#pragma once
#include "wince/api/types.h"

// Fills the buffer; FALSE (with the last error set) when the source fails.
BOOL CeGenRandom(DWORD length, BYTE* buffer);
