// INI-style text profiles: "[section]" lines and "key=value" lines, read and
// rewritten whole through the file stream layer.
#pragma once

// Lookup (section and key), list of a section's keys (NULL key) or list of
// all non-empty lines (NULL section). Returns the length of the text in out
// (for a list, of its first entry).
int IniGetString(const char* section, const char* key, const char* defaultValue, char* out, int size, const char* file);
// Sets key=value in the section; a NULL value removes the key, a NULL key the
// section. The file is rewritten into a temporary copy that then replaces it
// in one step, so a failure leaves the previous file. 1 on success, else 0.
int IniSetString(const char* section, const char* key, const char* value, const char* file);
