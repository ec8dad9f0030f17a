// eurocomp: compiles the word dictionary ("euro.thn", a thesaurus-format
// file) from Debian's German-English dictionary (trans-de-en). Each
// translation becomes a field of letter 'B' (English) whose head is the German
// word and whose further items are its English words; the field is kept under
// the German word and under each English word, so that both are found.
// Languages the dictionary has no data for ('C' to 'E') stay empty.
//   eurocomp DE_EN OUTPUT
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "cp1252.h"
#include "thesaurus_writer.h"
#include "tools/common/replace_file.h"

namespace {

constexpr uint8_t kEnglish = 'B';
// Bounds that keep a headword's record within what the reader collects.
constexpr size_t kMaxFieldsPerWord = 8;
constexpr size_t kMaxItemsPerField = 8;
constexpr size_t kMaxItemLength = 40;

std::vector<std::string> SplitOn(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// The word of an item without its annotations ({f}, [geogr.], (of a ship),
// /abbr./) and outer blanks; empty when nothing usable is left.
std::string CleanItem(const std::string& item) {
    std::string out;
    int depth = 0;
    for (char c : item) {
        if (c == '{' || c == '[' || c == '(') depth++;
        if (depth == 0 && c != '/') out += c;
        if ((c == '}' || c == ']' || c == ')') && depth > 0) depth--;
    }
    std::string collapsed;
    for (char c : out)
        if (!(c == ' ' && (collapsed.empty() || collapsed.back() == ' '))) collapsed += c;
    while (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
    // Commas separate the items of a field; an item holding one is left out.
    if (collapsed.find(',') != std::string::npos || collapsed.size() > kMaxItemLength) return std::string();
    return collapsed;
}

std::vector<std::string> Items(const std::string& side) {
    std::vector<std::string> items;
    for (const std::string& part : SplitOn(side, ";")) {
        auto converted = Utf8ToCp1252(CleanItem(part));
        if (converted && !converted->empty()) items.push_back(*converted);
    }
    return items;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: eurocomp DE_EN OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "eurocomp: cannot read %s\n", argv[1]);
        return 1;
    }
    std::map<std::string, std::vector<ThesaurusMeaning>> words;
    // Words are looked up one at a time: phrases are offered under their words' entries only.
    auto keep = [&words](const std::string& headword, const ThesaurusMeaning& field) {
        if (headword.find(' ') != std::string::npos) return;
        std::vector<ThesaurusMeaning>& fields = words[headword];
        if (fields.size() >= kMaxFieldsPerWord) return;
        for (const ThesaurusMeaning& f : fields)
            if (f.text == field.text) return;
        fields.push_back(field);
    };
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> sides = SplitOn(line, " :: ");
        if (sides.size() != 2) continue;
        // The alternatives of both sides correspond one by one.
        const std::vector<std::string> german = SplitOn(sides[0], " | ");
        const std::vector<std::string> english = SplitOn(sides[1], " | ");
        for (size_t i = 0; i < german.size() && i < english.size(); i++) {
            const std::vector<std::string> heads = Items(german[i]);
            std::vector<std::string> translations = Items(english[i]);
            if (heads.empty() || translations.empty()) continue;
            if (translations.size() > kMaxItemsPerField) translations.resize(kMaxItemsPerField);
            ThesaurusMeaning field{kEnglish, heads[0]};
            for (const std::string& t : translations) field.text += "," + t;
            keep(heads[0], field);
            for (const std::string& t : translations) keep(t, field);
        }
    }
    std::vector<ThesaurusEntry> entries;
    entries.reserve(words.size());
    for (auto& [headword, fields] : words) entries.push_back({headword, std::move(fields)});
    const std::vector<uint8_t> bytes = WriteThesaurusFile(entries);
    if (!ReplaceFile(argv[2], bytes)) {
        std::fprintf(stderr, "eurocomp: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("eurocomp: %s: %zu headwords, %zu bytes\n", argv[2], entries.size(), bytes.size());
    return 0;
}
