#include "hyphenation_engine.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <hyphen.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>

#include "compiled_patterns.h"

namespace {

// Code page 437 above 0x7F in Unicode.
constexpr char16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// The open dictionary and the path it was opened from.
HyphenDict* dictionary = nullptr;
bool compiledDictionary = false;  // from the compiled file: one block of memory
std::string openPath;

void FreeDictionary() {
    if (dictionary && compiledDictionary)
        FreeCompiledPatterns(dictionary);
    else if (dictionary)
        hnj_hyphen_free(dictionary);
    dictionary = nullptr;
}

// The patterns are written in lower case.
char16_t LowerCase(char16_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<char16_t>(c + 0x20);
    return c;
}

char16_t FromCp437(uint8_t c) { return c < 0x80 ? c : kCp437High[c - 0x80]; }

// One character in the dictionary's encoding; false when it has none.
bool Encode(char16_t c, bool utf8, std::string& out) {
    if (!utf8) {
        if (c > 0xFF) return false;
        out.push_back(static_cast<char>(c));
    } else if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return true;
}

// The program hands over its own form of a path, with backslashes.
std::string HostPath(const char* path) {
    std::string host(path);
    for (char& c : host)
        if (c == '\\') c = '/';
    return host;
}

// The dictionary compiled beside the pattern file at build time, when it was
// made from a file of this size; NULL otherwise, and the patterns are read.
HyphenDict* LoadCompiled(const std::string& patterns) {
    struct stat source, compiled;
    if (stat(patterns.c_str(), &source) != 0) return nullptr;
    const int file = open(CompiledPatternsPath(patterns).c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return nullptr;
    void* bytes = fstat(file, &compiled) == 0 && compiled.st_size > 0
                      ? mmap(nullptr, static_cast<size_t>(compiled.st_size), PROT_READ, MAP_PRIVATE, file, 0)
                      : MAP_FAILED;
    close(file);
    if (bytes == MAP_FAILED) return nullptr;
    HyphenDict* loaded =
        LoadCompiledPatterns(std::string_view(static_cast<const char*>(bytes), static_cast<size_t>(compiled.st_size)),
                             static_cast<uint64_t>(source.st_size));
    munmap(bytes, static_cast<size_t>(compiled.st_size));
    return loaded;
}

// The codes of words hyphenated before with the open dictionary: the row
// ends of a text meet the same words again and again. Emptied when full.
constexpr size_t kKnownWordLimit = 8192;
std::unordered_map<std::string, std::string> knownCodes;

const std::string* KnownCodes(const char* word) {
    const auto found = knownCodes.find(word);
    return found == knownCodes.end() ? nullptr : &found->second;
}

void Remember(const char* word, std::string codes) {
    if (knownCodes.size() >= kKnownWordLimit) knownCodes.clear();
    knownCodes.emplace(word, std::move(codes));
}

bool OpenDictionary(const char* path) {
    // libhyphen stays loaded when this library is unloaded, so that what it
    // loses of the patterns it frees can still be told as its own.
    static void* const pinned = dlopen("libhyphen.so.0", RTLD_NOW | RTLD_NODELETE);
    (void)pinned;
    const std::string host = HostPath(path);
    if (dictionary && openPath == host) return true;
    FreeDictionary();
    knownCodes.clear();
    dictionary = LoadCompiled(host);
    compiledDictionary = dictionary != nullptr;
    if (!dictionary) dictionary = hnj_hyphen_load(host.c_str());
    openPath = dictionary ? host : std::string();
    return dictionary != nullptr;
}

// Writes the codes of one part of the word (no hard hyphen in it).
int HyphenatePart(const uint8_t* part, int length, char* codes) {
    if (length == 0) return 0;
    std::string encoded;
    for (int i = 0; i < length; ++i)
        if (!Encode(LowerCase(FromCp437(part[i])), dictionary->utf8, encoded)) return kEngineNotHyphenable;
    // libhyphen's buffers: one hyphen byte per input byte and a few beyond.
    std::string hyphens(encoded.size() + 5, '\0');
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    const int failed = hnj_hyphen_hyphenate2(dictionary, encoded.c_str(), static_cast<int>(encoded.size()),
                                             hyphens.data(), nullptr, &rep, &pos, &cut);
    if (rep) {
        for (size_t i = 0; i < encoded.size(); ++i) std::free(rep[i]);
        std::free(rep);
    }
    std::free(pos);
    std::free(cut);
    if (failed) return kEngineNotHyphenable;
    // For UTF-8 dictionaries libhyphen gives one hyphen byte per character.
    for (int i = 0; i < length; ++i) codes[i] = hyphens[i] & 1 ? '5' : '0';
    return 0;
}

}  // namespace

int EngineHyphenate(const char* dictionaryPath, const char* word, char* codes) {
    if (!OpenDictionary(dictionaryPath)) return kEngineNoDictionary;
    const int n = static_cast<int>(std::strlen(word));
    if (const std::string* known = KnownCodes(word)) {
        std::memcpy(codes, known->data(), known->size());
        return 0;
    }
    const auto* text = reinterpret_cast<const uint8_t*>(word);
    int start = 0;
    for (int i = 0; i <= n; ++i) {
        if (i < n && text[i] != '-') continue;
        if (const int result = HyphenatePart(text + start, i - start, codes + start)) return result;
        if (i < n) codes[i] = '0';
        start = i + 1;
    }
    Remember(word, std::string(codes, static_cast<size_t>(n)));
    return 0;
}

// The open dictionary goes with the library when the program unloads it.
__attribute__((destructor)) static void CloseDictionary() { FreeDictionary(); }
