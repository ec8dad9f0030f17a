// The settings store: KDV.cfg in the user's settings folder, made from KDV.cf0
// of the program folder (or another file of the same format), read and
// written by section and key like a text profile.
// Section, key and default arguments below 0x10000 are resource text numbers
// (see ProfileTextNumber); others point to literal names of at most 39
// characters.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

// A resource text number in place of a name argument.
inline const char* ProfileTextNumber(uint16_t number) {
    return reinterpret_cast<const char*>(static_cast<uintptr_t>(number));
}

// The value as a number when it begins with a digit, 0 when it begins with
// anything else; defaultValue when it is missing or the store cannot be read.
int32_t ProfileGetInt(const char* section, const char* key, int32_t defaultValue);
// The value, or the default, cut to size - 1 bytes and terminated; returns
// the value's length, 0 when the default stands.
uint16_t ProfileGetString(const char* section, const char* key, const char* defaultValue, char* buffer, uint32_t size);
// Writes the value; a NULL value deletes the key, a NULL key the section.
// 1 on success (also when there was nothing to delete); 0 when the store is
// busy, cannot be opened or written, or has no free section slot.
int ProfileSetString(const char* section, const char* key, const char* value);
// Writes the value as unsigned decimal text.
int ProfileSetInt(const char* section, const char* key, uint32_t value);

// Points the calls at KDV.cfg in the user's settings folder.
void SetProfileFileNames();
// Points the calls at QWK<name> in the user's settings folder (".LBT" for
// list templates), or back at KDV.cfg for NULL or ".cfg".
void SelectProfileFile(HINSTANCE ignored, const char* name, int ignoredToo);

// Between these calls set calls change the settings in memory only; the end
// saves them to the file at once. 1 when the saves succeeded (or nothing
// changed); 0 when one failed, and the file then keeps what it held. Batches
// may nest: the outermost end saves.
void BeginProfileBatch();
int EndProfileBatch();
