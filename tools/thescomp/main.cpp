// thescomp: compiles a thesaurus-format file (".thn") from a MyThes
// thesaurus (Debian's mythes-* packages).
//   thescomp MYTHES_DAT OUTPUT
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "cp1252.h"
#include "mythes_words.h"
#include "thesaurus_writer.h"
#include "tools/common/replace_file.h"

namespace {

// The word classes of the language table's records: noun, pronoun, verb,
// adjective, adverb, unknown; the class byte is '0' + class.
uint8_t WordClass(const std::string& pos) {
    static const struct {
        const char* part;
        uint8_t wordClass;
    } kClasses[] = {{"noun", 0}, {"Substantiv", 0}, {"nom", 0}, {"sust", 0}, {"sost", 0}, {"pron", 1},
                    {"verb", 2}, {"Verb", 2},       {"adj", 3}, {"Adj", 3},  {"adv", 4},  {"Adv", 4}};
    for (const auto& c : kClasses)
        if (pos.find(c.part) != std::string::npos) return static_cast<uint8_t>('0' + c.wordClass);
    return '5';
}

// Cuts a line at its bars and keeps empty parts: "a||b" gives "a", "" and "b". The result has at
// least one part even for an empty line, which is why the caller may read parts[0] unchecked.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
        parts.push_back(line.substr(start, bar - start));
    parts.push_back(line.substr(start));
    return parts;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: thescomp MYTHES_DAT OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string line;
    // The first line names the encoding. When the file cannot be opened the line stays empty and
    // the check below reports it.
    std::getline(in, line);
    // Latin-1 texts are taken as they are: code page 1252 agrees with them on every letter.
    const bool latin1 = line.rfind("ISO8859-1", 0) == 0;
    if (!latin1 && line.rfind("UTF-8", 0) != 0) {
        std::fprintf(stderr, "thescomp: %s is neither a UTF-8 nor a Latin-1 MyThes thesaurus\n", argv[1]);
        return 1;
    }
    auto convert = [latin1](const std::string& text) { return latin1 ? std::optional(text) : Utf8ToCp1252(text); };
    std::vector<ThesaurusEntry> entries;
    while (std::getline(in, line)) {
        const std::vector<std::string> head = Split(line);
        // An entry starts with a line of two parts, the headword and the number of meaning lines
        // after it; other lines are passed over.
        if (head.size() != 2) continue;
        const int count = std::atoi(head[1].c_str());
        // A headword that does not convert is not skipped at once: its meaning lines must still be
        // read, or the next one would be taken for a head line. The entry is dropped after the
        // loop.
        auto headword = convert(head[0]);
        ThesaurusEntry entry;
        if (headword) entry.headword = *headword;
        for (int i = 0; i < count && std::getline(in, line); ++i) {
            const std::vector<std::string> parts = Split(line);
            ThesaurusMeaning meaning{WordClass(parts[0]), std::string()};
            for (size_t k = 1; k < parts.size(); ++k) {
                auto word = convert(MythesSynonym(parts[k]));
                // Leaves out words without a form in code page 1252 as well as antonyms, for which
                // MythesSynonym returns an empty text.
                if (!word || word->empty()) continue;
                // The comma separates the words of a meaning, so one inside a word is changed: "a,
                // b" is stored as "a; b".
                for (char& c : *word)
                    if (c == ',') c = ';';
                meaning.text += (meaning.text.empty() ? "" : ",") + *word;
            }
            if (!meaning.text.empty()) entry.meanings.push_back(meaning);
        }
        // Meanings left without words were not added, so an entry can end up with none and is then
        // dropped.
        if (headword && !entry.meanings.empty()) entries.push_back(entry);
    }
    const std::vector<uint8_t> bytes = WriteThesaurusFile(entries);
    if (!ReplaceFile(argv[2], bytes)) {
        std::fprintf(stderr, "thescomp: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("thescomp: %s: %zu headwords, %zu bytes\n", argv[2], entries.size(), bytes.size());
    return 0;
}
