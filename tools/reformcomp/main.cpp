// reformcomp: compiles the German spelling-reform table ("gerconv.thn", a
// thesaurus-format file) from Debian's word lists of the old and the new
// spelling (wogerman, wngerman).
//   reformcomp OLD_LIST NEW_LIST OUTPUT
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "cp1252.h"
#include "reform_pairs.h"
#include "thesaurus_writer.h"
#include "tools/common/replace_file.h"

namespace {

// The class byte of an entry whose spelling the reform changed.
constexpr uint8_t kReformChanged = 'F';

std::vector<std::string> ReadList(const char* path) {
    std::vector<std::string> words;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) words.push_back(line);
    return words;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: reformcomp OLD_LIST NEW_LIST OUTPUT\n");
        return 2;
    }
    const std::vector<std::string> oldWords = ReadList(argv[1]);
    const std::vector<std::string> newWords = ReadList(argv[2]);
    if (oldWords.empty() || newWords.empty()) {
        std::fprintf(stderr, "reformcomp: a word list is missing or empty\n");
        return 1;
    }
    std::vector<ThesaurusEntry> entries;
    for (const auto& [word, reformed] : DeriveReformPairs(oldWords, newWords)) {
        auto headword = Utf8ToCp1252(word);
        if (!headword) continue;
        // The first item is the headword's own spelling, the others its reformed ones.
        ThesaurusMeaning meaning{kReformChanged, *headword};
        for (const std::string& form : reformed)
            if (auto converted = Utf8ToCp1252(form)) meaning.text += "," + *converted;
        entries.push_back({*headword, {meaning}});
    }
    const std::vector<uint8_t> bytes = WriteThesaurusFile(entries);
    if (!ReplaceFile(argv[3], bytes)) {
        std::fprintf(stderr, "reformcomp: cannot write %s\n", argv[3]);
        return 1;
    }
    std::printf("reformcomp: %s: %zu old spellings, %zu bytes\n", argv[3], entries.size(), bytes.size());
    return 0;
}
