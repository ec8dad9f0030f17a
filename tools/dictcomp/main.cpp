// dictcomp: compiles a main spelling dictionary (".dcn") from word lists,
// keeping the words that a hunspell dictionary accepts.
//   dictcomp AFF DIC OUTPUT WORDLIST...
// Word lists hold one word per line in UTF-8; anything from a '/', tab or
// blank on is not part of the word (the form of hunspell's unmunch output).
#include <hunspell/hunspell.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "cp1252.h"
#include "dictionary_writer.h"
#include "tools/common/replace_file.h"

namespace {

// Appends to out, so several lists add up. Returns false only when the file cannot be opened.
bool ReadCandidates(const char* path, std::vector<std::string>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        // "walk/DSG" gives "walk"; the '\r' in the set takes care of lines that end in CR LF.
        const size_t end = line.find_first_of("/\t \r");
        if (end == 0) continue;
        out.push_back(end == std::string::npos ? line : line.substr(0, end));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: dictcomp AFF DIC OUTPUT WORDLIST...\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    Hunhandle* hunspell = Hunspell_create(argv[1], argv[2]);
    // The candidates are handed to hunspell as the UTF-8 bytes read from the lists, so a
    // dictionary in another encoding would misjudge words with accented letters.
    if (!hunspell || std::string(Hunspell_get_dic_encoding(hunspell)) != "UTF-8") {
        std::fprintf(stderr, "dictcomp: %s is not a UTF-8 hunspell dictionary\n", argv[2]);
        return 1;
    }
    std::vector<std::string> candidates;
    for (int i = 4; i < argc; ++i) {
        if (!ReadCandidates(argv[i], candidates)) {
            std::fprintf(stderr, "dictcomp: cannot read %s\n", argv[i]);
            return 1;
        }
    }
    // The lists may overlap; removing duplicates here spares repeated spell checks and makes the
    // reported candidate count one of distinct words.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    std::vector<std::string> words;
    size_t unrepresentable = 0;
    for (const std::string& candidate : candidates) {
        // The check comes before the conversion, so the count of unrepresentable words covers
        // accepted words only.
        if (!Hunspell_spell(hunspell, candidate.c_str())) continue;
        if (auto word = Utf8ToCp1252(candidate)) {
            words.push_back(*word);
        } else {
            ++unrepresentable;
        }
    }
    Hunspell_destroy(hunspell);
    DictionaryStats stats;
    // The words were sorted as UTF-8, but the writer sorts again by code page bytes, the order its
    // format needs.
    const std::vector<uint8_t> bytes = WriteSpellingDictionary(words, &stats);
    if (bytes.empty()) {
        std::fprintf(stderr, "dictcomp: too many words for one dictionary\n");
        return 1;
    }
    // Reached only with a complete result, so the failures above leave an existing output
    // untouched.
    if (!ReplaceFile(argv[3], bytes)) {
        std::fprintf(stderr, "dictcomp: cannot write %s\n", argv[3]);
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "dictcomp: %s: %zu candidates, %zu words (%zu stems, %zu blocks), %zu dropped, %zu outside the code "
        "page, %zu bytes, %.1f s\n",
        argv[3], candidates.size(), stats.words, stats.stems, stats.blocks, stats.dropped, unrepresentable,
        bytes.size(), seconds);
    return 0;
}
