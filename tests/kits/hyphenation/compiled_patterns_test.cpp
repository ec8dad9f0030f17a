// The pattern dictionaries compiled at build time: they break words exactly
// where the dictionaries libhyphen builds from the patterns do, and damaged
// bytes load as nothing.
#include "kits/hyphenation/compiled_patterns.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The word with "=" at each break the dictionary offers.
std::string Breaks(HyphenDict* dictionary, const std::string& word) {
    // libhyphen asks for a buffer five bytes longer than the word.
    std::string hyphens(word.size() + 5, '\0');
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    hnj_hyphen_hyphenate2(dictionary, word.c_str(), static_cast<int>(word.size()), hyphens.data(), nullptr, &rep, &pos,
                          &cut);
    // The library fills rep, pos and cut only when a break also changes the spelling, and the
    // caller then owns them. Freeing a null pos or cut does nothing, but the loop over rep needs
    // the check.
    if (rep) {
        for (size_t i = 0; i < word.size(); ++i) std::free(rep[i]);
        std::free(rep);
    }
    std::free(pos);
    std::free(cut);
    std::string out;
    for (size_t i = 0; i < word.size(); ++i) {
        out += word[i];
        // An odd value marks a permitted break after this position, an even one forbids it.
        if (hyphens[i] & 1) out += '=';
    }
    return out;
}

// Owns the dictionary libhyphen parses from a pattern file in the program folder. A null parsed
// means the file is missing or did not load, and the tests then skip. The destructor frees parsed,
// so an object must not be copied.
struct Patterns {
    std::string path;
    uint64_t size = 0;
    HyphenDict* parsed = nullptr;
    explicit Patterns(const char* name) : path(std::string(QWK_PROGRAM_DIR) + "/" + name) {
        struct stat st;
        if (stat(path.c_str(), &st) != 0) return;
        size = static_cast<uint64_t>(st.st_size);
        parsed = hnj_hyphen_load(path.c_str());
    }
    ~Patterns() {
        if (parsed) hnj_hyphen_free(parsed);
    }
};

TEST(CompiledPatterns, BreakWordsWhereTheParsedPatternsDo) {
    const struct {
        const char* file;
        std::vector<std::string> words;
    } cases[] = {
        {"german.hyp",
         {"silbentrennung", "donaudampfschifffahrtsgesellschaft", "bettuch", "zucker", "schifffahrt", "abend",
          "kaffeemaschine", "verantwortungsbewusstsein", "druckerei", "bäckerei", "straßenbahn", "übermäßig"}},
        {"english.hyp",
         {"hyphenation", "printer", "computer", "representation", "quietly", "columns", "headings", "table"}},
    };
    for (const auto& c : cases) {
        Patterns patterns(c.file);
        // The skip leaves the whole test, so without the German file the English words are not
        // compared either.
        if (!patterns.parsed) GTEST_SKIP() << "no pattern file " << patterns.path;
        // The size of the pattern file goes into compiling and again into loading, where a
        // different size is refused.
        const std::string bytes = CompilePatterns(*patterns.parsed, patterns.size);
        HyphenDict* compiled = LoadCompiledPatterns(bytes, patterns.size);
        ASSERT_NE(compiled, nullptr) << c.file;
        EXPECT_EQ(compiled->num_states, patterns.parsed->num_states);
        EXPECT_EQ(compiled->utf8, patterns.parsed->utf8);
        EXPECT_STREQ(compiled->cset, patterns.parsed->cset);
        int broken = 0;
        for (const std::string& word : c.words) {
            const std::string expected = Breaks(patterns.parsed, word);
            EXPECT_EQ(Breaks(compiled, word), expected) << c.file;
            // Counts the words with at least one break. Two dictionaries that break nothing would
            // agree on every word, so the check after the loop demands at least one.
            broken += expected.find('=') != std::string::npos;
        }
        EXPECT_GT(broken, 0) << "words the patterns break";
        // A compiled dictionary goes back through its own function, while the parsed one is freed
        // by hnj_hyphen_free.
        FreeCompiledPatterns(compiled);
    }
}

TEST(CompiledPatterns, DamagedOrForeignBytesLoadAsNothing) {
    Patterns patterns("english.hyp");
    if (!patterns.parsed) GTEST_SKIP() << "no pattern file " << patterns.path;
    const std::string bytes = CompilePatterns(*patterns.parsed, patterns.size);
    EXPECT_EQ(LoadCompiledPatterns(bytes, patterns.size + 1), nullptr) << "made from another pattern file";
    EXPECT_EQ(LoadCompiledPatterns("", patterns.size), nullptr);
    // Replaces the first seven bytes and keeps the rest, so only the format mark can cause the
    // refusal.
    EXPECT_EQ(LoadCompiledPatterns("QWKHYC9" + bytes.substr(7), patterns.size), nullptr) << "another format";
    for (size_t cut : {size_t{8}, size_t{20}, size_t{64}, bytes.size() / 2, bytes.size() - 3, bytes.size() - 1})
        EXPECT_EQ(LoadCompiledPatterns(bytes.substr(0, cut), patterns.size), nullptr) << "cut at " << cut;
    EXPECT_EQ(LoadCompiledPatterns(bytes + "x", patterns.size), nullptr) << "bytes after the end";
    // Every byte of the head and first states changed in turn: a load or nothing, never a fault.
    for (size_t at = 16; at < 400 && at < bytes.size(); ++at) {
        std::string damaged = bytes;
        // XOR with a value other than zero changes the byte whatever it was: 0x00 becomes 0xA5.
        damaged[at] = static_cast<char>(damaged[at] ^ 0xA5);
        if (HyphenDict* loaded = LoadCompiledPatterns(damaged, patterns.size)) {
            // Bytes that still load must also survive use, since a wrong state number may show
            // only when a word is walked through the states.
            Breaks(loaded, "representation");
            FreeCompiledPatterns(loaded);
        }
    }
}

TEST(CompiledPatterns, TheCompiledFileLiesBesideThePatterns) {
    EXPECT_EQ(CompiledPatternsPath("/p/german.hyp"), "/p/german.hyc");
    // Without an extension the new one is appended, and the dot in the folder name "p.d" must not
    // be taken for the start of one.
    EXPECT_EQ(CompiledPatternsPath("/p.d/german"), "/p.d/german.hyc");
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// libhyphen loses some of the German patterns' strings when it frees them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libhyphen.so\n"; }
#endif
