// Applying attribute codes while text is formatted.
#pragma once
#include <cstdint>

struct CharFormat;
struct Document;
struct Paragraph;

// Applies one 7-byte attribute code to the running format and returns the
// CharFormat index cached in the code. A style code names a format by index;
// one that names no format of the document counts as "back to the base".
int ApplyAttributeCode(Document* document, const Paragraph* paragraph, char* code, CharFormat* running);
// The cached index of an attribute code, and storing it.
int CachedCodeFormat(const char* code);
void StoreCachedCodeFormat(char* code, int index);
