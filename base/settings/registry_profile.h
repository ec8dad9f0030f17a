// Profile-style calls (section, key, default) over the registry: a section is
// a key under HKEY_CLASSES_ROOT, a key one of its text values.
#pragma once
#include <cstdint>

#include "wince/api/registry.h"

// The value (or the default) in out, at most size bytes; returns its length.
// A NULL section lists the value names of HKEY_CLASSES_ROOT, a NULL key those
// of the section (see RegProfileEnumValues).
int RegProfileGet(const char* section, const char* key, const char* defaultValue, char* out, int size);
// The value parsed as a number; negative numbers become 0.
int32_t RegProfileGetInt(const char* section, const char* key, int32_t defaultValue);
// Stores the value; a NULL value deletes it, a NULL key the whole section.
// 1 on success, 0 when the registry could not be changed.
int RegProfileSet(const char* section, const char* key, const char* value);
// The names of an open key's values as a zero-terminated list closed by an
// empty name; returns the list's length minus 2.
int32_t RegProfileEnumValues(HKEY key, char* out, int size);
