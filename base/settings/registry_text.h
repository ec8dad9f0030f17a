// The device's registry calls with 8-bit key and value names; results are the
// device's codes (0 = success) unless stated.
#pragma once
#include <cstdint>

#include "wince/api/registry.h"

// The full path of the program file; returns its length.
int GetProgramPath(HINSTANCE ignored, char* out, int size);
LONG RegOpenKeyText(HKEY root, const char* subkey, HKEY* key);
LONG RegOpenKeyTextEx(HKEY root, const char* subkey, DWORD ignored, REGSAM access, HKEY* key);
LONG RegCreateKeyText(HKEY root, const char* subkey, HKEY* key);
LONG RegCreateKeyTextEx(HKEY root, const char* subkey, DWORD ignored, const char* keyClass, DWORD options,
                        REGSAM access, LPSECURITY_ATTRIBUTES security, HKEY* key, DWORD* disposition);
LONG RegDeleteKeyText(HKEY root, const char* subkey);
LONG RegDeleteValueText(HKEY key, const char* valueName);
LONG RegQueryValueText(HKEY key, const char* valueName, DWORD* ignored, DWORD* type, BYTE* data, DWORD* size);
// For REG_SZ, data is 8-bit text, stored as UTF-16; size counts the wide bytes
// with the terminator.
LONG RegSetValueText(HKEY key, const char* valueName, DWORD ignored, DWORD type, const BYTE* data, DWORD size);
// Reads a text value of root\subkey; on success size becomes the characters read.
LONG RegQueryText(HKEY root, const char* subkey, const char* valueName, char* out, DWORD* size);
// Sets the default value of root\subkey (created when missing).
LONG RegSetSubkeyValue(HKEY root, const char* subkey, DWORD type, const BYTE* data, DWORD size);
