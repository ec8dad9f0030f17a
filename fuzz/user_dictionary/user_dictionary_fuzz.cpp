// A damaged user dictionary (".udc"): every word read is a line of at most
// 255 bytes and is found again.
#include <cstdint>
#include <cstring>

#include "base/memory/allocator.h"
#include "fuzz/support/fuzz_support.h"
#include "language/spelling_dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzScratch& scratch = FuzzScratch::Get();
    scratch.write("fuzz.udc", data, size);
    SpellingDictionary d = {};
    LoadUserDictionary(&d, scratch.device("fuzz.udc").c_str());
    for (const UserWord* w = d.userWords; w; w = w->next) {
        FUZZ_CHECK(std::strlen(w->word) <= kMaxWordLength);
        FUZZ_CHECK(std::strchr(w->word, '\n') == nullptr);
        FUZZ_CHECK(IsUserWord(&d, w->word) == 1);
    }
    d.userModified = 0;  // nothing to write back
    for (UserWord* w = d.userWords; w;) {
        UserWord* next = w->next;
        MemFree(w->word);
        MemFree(w);
        w = next;
    }
    return 0;
}
