// The 8-bit string layer: text in code page 1252 ending with a zero byte.
// Lengths are byte counts without the terminator; bytes compare unsigned.
// Unless a routine says otherwise, text arguments must not be NULL.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

int StrLen(const char* text);
// A NULL source stores an empty text. Returns target.
char* StrCopy(char* target, const char* source);
// Fills exactly n bytes of target, as fixed-width record fields need: the
// source's first n bytes when it is that long (then without terminator), else
// the source and zeros up to n. A NULL source zero-fills. Returns target.
char* StrCopyN(char* target, const char* source, size_t n);
// A NULL source appends nothing. Returns target.
char* StrCat(char* target, const char* source);
// A copy in a block of MemAlloc, freed with MemFree; NULL for NULL or when
// memory is refused.
char* StrDup(const char* text);

// First occurrence of the low byte of character, or NULL.
const char* StrFindChar(const char* text, int character);
char* StrFindChar(char* text, int character);
// Last occurrence; a character of 0 finds the terminator.
const char* StrFindLastChar(const char* text, int character);
char* StrFindLastChar(char* text, int character);
const char* StrFindString(const char* text, const char* part);
char* StrFindString(char* text, const char* part);
// First occurrence of part ignoring case (by upper-casing).
const char* StrFindNoCase(const char* text, const char* part);
char* StrFindNoCase(char* text, const char* part);

// Comparisons give 0 when equal, else the difference of the first unequal
// (mapped) bytes. Upper-casing and lower-casing order the characters between
// Z and a differently; each caller keeps its own form.
int StrCmp(const char* a, const char* b);
int StrCmpN(const char* a, const char* b, size_t n);
int StrCmpUnsigned(const char* a, const char* b);
// n of 0 gives 1.
int StrCmpNUnsigned(const char* a, const char* b, size_t n);
int StrCmpNoCase(const char* a, const char* b);
int StrCmpNoCaseN(const char* a, const char* b, size_t n);
int StrCmpLowerCase(const char* a, const char* b);
int StrCmpLowerCaseN(const char* a, const char* b, size_t n);

// Case of one byte through the device's wide mapping of its 1252 character;
// a byte whose other case lies outside 1252 stays as it is.
int CharToUpper(int byte);
int CharToLower(int byte);
// In place: each lower-case (upper-case) letter takes the other case.
void StrToUpper(char* text);
void StrToLower(char* text);
char* UpperCaseString(char* text);
char* LowerCaseString(char* text);
// Upper-cases the first n bytes, zero bytes included; returns n.
int UpperCaseBuffer(char* buffer, int n);
// 9 to 13 and 32, by the low byte only.
int IsSpaceChar(int character);
// 0 to 31 and 127; negative values are not control characters.
int IsControlChar(int character);

// Conversions at device calls. size counts wide characters (bytes). The
// result is the device's count: characters written, including the
// terminator for a count of -1; 0 on failure. A text that does not fit is cut
// and terminated inside the buffer; a counted text that fills the buffer
// exactly, and a size of 1 (one character), get no terminator.
int NarrowToWide(UINT codePage, const char* text, int count, WCHAR* wide, int size);
int WideToNarrow(UINT codePage, const WCHAR* wide, int count, char* text, int size);

// The fixed conversions between code page 1252 and DOS code page 437;
// source and target may be the same buffer.
void AnsiToOemText(const char* source, char* target);
void OemToAnsiText(const char* source, char* target);
int AnsiToOemChar(int byte);
int OemToAnsiChar(int byte);

// Swaps the two values when the second is smaller.
void OrderPair(int32_t* a, int32_t* b);
