// A list of names as the profile calls return it: zero-terminated entries one
// after another, closed by one more zero byte (an empty list is two zero
// bytes). Entries that would not fit with the closing zero are left out.
#pragma once
#include <cstdint>

struct NameList {
    char* out;
    int size;
    int used = 0;  // bytes of the entries so far
};

void AddListName(NameList& list, const char* name);
// Closes the list; returns its length in bytes with the closing zero(s).
int FinishNameList(NameList& list);
