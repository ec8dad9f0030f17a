// A damaged main spelling dictionary (".dcn"): loading fails with an error
// code or gives a dictionary whose lookups stay inside its data.
#include <cstdint>

#include "fuzz/support/fuzz_support.h"
#include "language/spelling_dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzScratch& scratch = FuzzScratch::Get();
    scratch.write("fuzz.dcn", data, size);
    int error = -1;
    SpellingDictionary* d =
        LoadSpellingDictionary(scratch.device("fuzz.dcn").c_str(), scratch.device("none.udc").c_str(), &error);
    FUZZ_CHECK((d != nullptr) == (error == kDictionaryLoaded), "error %d", error);
    if (!d) return 0;
    for (const char* word : {"a", "walk", "walked", "zzzz", "\xE4rger", "Mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm"})
        LookupWord(d, word);
    FreeSpellingDictionary(d);
    return 0;
}
