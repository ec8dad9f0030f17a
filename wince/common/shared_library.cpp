/*
 * Opens a library with dlopen and stores the address of each named symbol in its slot, stopping at
 * the first one missing.
 */
#include "wince/common/shared_library.h"

#include <dlfcn.h>

namespace wince {

bool OpenLibrarySymbols(const char* file, const LibrarySymbol* symbols, size_t count) {
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return false;
    for (size_t i = 0; i < count; ++i) {
        *symbols[i].slot = dlsym(library, symbols[i].name);
        if (*symbols[i].slot == nullptr) return false;
    }
    return true;
}

}  // namespace wince
