// Device API: code pages, UTF-16 conversion, wide-character case and classes.
// The device's ANSI code page is 1252 and its OEM code page 437.
#pragma once
#include "wince/api/types.h"

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define MB_ERR_INVALID_CHARS 0x00000008

#define WC_ERR_INVALID_CHARS 0x00000080
#define WC_NO_BEST_FIT_CHARS 0x00000400

UINT GetACP();
UINT GetOEMCP();

// Code pages 1252, 437 (CP_ACP, CP_OEMCP) and 65001. A count of -1 converts up
// to and including the terminator. With a destination size of 0 the needed
// size is returned. A destination that is too small receives what fits; the
// result is then 0 with ERROR_INSUFFICIENT_BUFFER. Decomposed output
// (MB_COMPOSITE) is not offered by this device: ERROR_INVALID_FLAGS.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int count, LPWSTR wide, int wideSize);
// Characters the code page cannot show become the default character ('?'
// unless given) and set *usedDefault. CP_UTF8 takes neither of the two.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int count, LPSTR text, int size, LPCSTR defaultChar,
                        LPBOOL usedDefault);

// Character type bits (a character may have several).
#define C1_UPPER 0x0001
#define C1_LOWER 0x0002
#define C1_DIGIT 0x0004
#define C1_SPACE 0x0008
#define C1_PUNCT 0x0010
#define C1_CNTRL 0x0020
#define C1_BLANK 0x0040
#define C1_XDIGIT 0x0080
#define C1_ALPHA 0x0100

// The device run-time's wide case mapping and classification (towupper,
// towlower, iswctype), independent of any host locale. Letters of Latin-1,
// Latin Extended-A, Greek and Cyrillic are known; others map to themselves.
WCHAR WideCharToUpper(WCHAR c);
WCHAR WideCharToLower(WCHAR c);
WORD WideCharType(WCHAR c);
// 1 when the character has any of the given type bits.
int WideCharIsType(WCHAR c, WORD typeMask);
