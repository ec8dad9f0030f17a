// Languages as RTF names them: by their Windows language identifier.
#pragma once
#include <cstdint>

// The identifier of a CharFormat's language byte (0 the default language,
// 18 text that is not proofed).
int32_t RtfLanguageId(uint8_t language);
// The language byte of an identifier; 0 (the default language) for one the
// language table does not hold.
uint8_t RtfLanguageOfId(int32_t id);
