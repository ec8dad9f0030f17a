// Device API: regional settings of the user's and the system's locale.
#pragma once
#include "wince/api/types.h"

typedef DWORD LCID;
typedef DWORD LCTYPE;

#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800
#define LOCALE_NOUSEROVERRIDE 0x80000000

#define LOCALE_SLANGUAGE 0x0002
#define LOCALE_ICOUNTRY 0x0005
#define LOCALE_SLIST 0x000C
#define LOCALE_IMEASURE 0x000D
#define LOCALE_SDECIMAL 0x000E
#define LOCALE_STHOUSAND 0x000F
#define LOCALE_IDIGITS 0x0011
#define LOCALE_ILZERO 0x0012
#define LOCALE_SCURRENCY 0x0014
#define LOCALE_ICURRDIGITS 0x0019
#define LOCALE_ICURRENCY 0x001B
#define LOCALE_STIME 0x001E
#define LOCALE_SSHORTDATE 0x001F
#define LOCALE_SLONGDATE 0x0020
#define LOCALE_ITIME 0x0023
#define LOCALE_ITLZERO 0x0025
#define LOCALE_S1159 0x0028
#define LOCALE_S2359 0x0029

// One locale item as text (numbers as decimal text) with its terminator; the
// result counts the characters including the terminator. A size of 0 asks
// for that count. The values come from the host's locale (LC_ALL, LC_*,
// LANG); what it does not say is answered as a U.S. English device would.
// Errors: ERROR_INSUFFICIENT_BUFFER, ERROR_INVALID_FLAGS (unknown item),
// ERROR_INVALID_PARAMETER (unknown locale or bad buffer).
int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int size);
