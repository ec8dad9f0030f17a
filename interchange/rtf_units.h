// RTF gives lengths in twips (1/1440 inch); the document keeps them in 1/1200 inch. The reader and the
// writer convert alike, so that a length written and read back is the length it was.
#pragma once
#include <cstdint>

// A length in twips as 1/1200 inch, rounded; lengths beyond what the conversion holds are held at its limit.
int32_t RtfTwips(int32_t twips);
