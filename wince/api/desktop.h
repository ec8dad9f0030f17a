// Device API: the program's document types on the host desktop. A per-user
// desktop entry starts the program with the chosen file as one argument, and
// a per-user MIME type names the extensions; nothing shared is written.
#pragma once
#include "wince/api/types.h"

// Writes (replacing) the desktop entry and MIME type of a document class:
// name (letters, digits, '.', '-', '_'), description, the extensions without
// dots (1 to 8 letters or digits each). Every file is written whole or not
// at all. FALSE with the last error set when anything could not be written
// or a name or extension is refused.
BOOL QwkRegisterDocumentTypes(LPCWSTR className, LPCWSTR description, const LPCWSTR* extensions, int count);
// TRUE when the entries exist and are what QwkRegisterDocumentTypes would write now.
BOOL QwkDocumentTypesRegistered(LPCWSTR className, LPCWSTR description, const LPCWSTR* extensions, int count);
// Where the entries go: the folder that holds "applications" and "mime"
// ($XDG_DATA_HOME, else ~/.local/share). Tests point it elsewhere; NULL restores it.
void QwkSetDesktopDataFolder(const char* hostFolder);
