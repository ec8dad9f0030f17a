// Device API: loadable modules (shared libraries) and the module path.
#pragma once
#include "wince/api/types.h"

// A relative name is looked for in \Windows and then in the program's folder;
// a device library name "x.dll" also finds the host's "libx.so" or "x.so".
HMODULE LoadLibraryW(LPCWSTR name);
// By name only; ordinals are not offered by this device (NULL, ERROR_PROC_NOT_FOUND).
FARPROC GetProcAddressW(HMODULE module, LPCWSTR procName);
BOOL FreeLibrary(HMODULE module);
// The device path of the module's file; NULL: the program file itself. A path
// that does not fit is cut (terminated) and ERROR_INSUFFICIENT_BUFFER set.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR out, DWORD size);

#define SEM_FAILCRITICALERRORS 0x0001u
#define SEM_NOOPENFILEERRORBOX 0x8000u
// Nothing on this device shows error boxes of its own; the mode is only kept.
UINT SetErrorMode(UINT mode);
