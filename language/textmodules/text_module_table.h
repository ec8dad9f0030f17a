// The table of text modules, shared by its operations and its file.
#pragma once
#include <cstdint>

struct TextModuleTable {
    int32_t count;
    char** entries;  // NULL while not loaded
    int32_t capacity;
    int32_t modified;  // set by every change, read at exit
};

TextModuleTable* TheTextModuleTable();
// The table has room for one more entry; 0 when it could not grow.
int ReserveTextModuleEntry(TextModuleTable* table);
// The offset of an entry's text: its name, a zero, the code, a zero.
int32_t TextModuleTextOffset(const char* entry);
