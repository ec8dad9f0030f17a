// Libraries opened when first needed rather than when the program starts:
// a program that shows no desktop screen never loads the desktop's
// libraries (and what they load in turn).
#pragma once
#include <cstddef>

namespace wince {

struct LibrarySymbol {
    const char* name;
    void** slot;
};

// A function pointer of a table, filled by OpenLibrarySymbols.
template <class Function>
LibrarySymbol Symbol(const char* name, Function*& slot) {
    return LibrarySymbol{name, reinterpret_cast<void**>(&slot)};
}

// Opens the library for the rest of the process and fills every slot;
// false when the library or any of the symbols is missing.
bool OpenLibrarySymbols(const char* file, const LibrarySymbol* symbols, size_t count);

}  // namespace wince
