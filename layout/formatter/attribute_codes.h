// Applying attribute codes while text is formatted.
#pragma once
#include <cstdint>

struct Document;

// The CharFormat a "back to the base" value refers to: the paragraph
// format's default CharFormat, or the character style's own format when a
// style is given (not negative) and differs from that default's style.
int BaseCharFormatOf(const Document* document, int style, int paraFormat);
