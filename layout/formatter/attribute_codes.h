// Applying attribute codes while text is formatted.
#pragma once
#include <cstdint>

struct CharFormat;
struct Document;
struct Paragraph;

// The CharFormat a "back to the base" value refers to: the paragraph
// format's default CharFormat, or the character style's own format when a
// style is given (not negative) and differs from that default's style.
int BaseCharFormatOf(const Document* document, int style, int paraFormat);
// Applies one 7-byte attribute code to the running format and returns the
// CharFormat index cached in the code. A style code names a format by index;
// one that names no format of the document counts as "back to the base".
int ApplyAttributeCode(Document* document, const Paragraph* paragraph, char* code, CharFormat* running);
// The cached index of an attribute code, and storing it.
int CachedCodeFormat(const char* code);
void StoreCachedCodeFormat(char* code, int index);
