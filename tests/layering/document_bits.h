// One name per bit of the document's flag words: the bits of `Document::flags`
// and its sibling words are defined in the model's header only, once each, so
// that no layer gives a bit a second name or a second meaning.
#pragma once
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/layering/include_rules.h"

namespace layering {

constexpr char kDocumentModelHeader[] = "document/model/document.h";

struct ConstantDefinition {
    std::string where;  // path:line
    std::string name;
    std::string value;
};

// `constexpr <type> kName = <value>;` whose value holds a number, not only other names.
inline std::vector<ConstantDefinition> NumberConstants(const SourceFile& file, const std::string& type) {
    static const std::regex definition(R"(constexpr\s+(?:const\s+)?([\w:]+)\s+(k\w+)\s*=\s*([^;]*);)");
    static const std::regex number(R"(\b(0[xX][0-9a-fA-F]+|[0-9]+)\b)");
    std::vector<ConstantDefinition> found;
    std::istringstream in(file.text);
    int line = 0;
    for (std::string text; std::getline(in, text);) {
        ++line;
        std::smatch m;
        if (text.find("constexpr") == std::string::npos || !std::regex_search(text, m, definition)) continue;
        if (!type.empty() && m[1].str() != type) continue;
        if (!std::regex_search(m[3].str(), number)) continue;
        found.push_back({file.path + ":" + std::to_string(line), m[2].str(), Trim(m[3].str())});
    }
    return found;
}

// The names a line tests, sets or clears on a document's flag words
// (`document->flags & kX`, `doc->options |= kX | kY`, `Doc()->flags &= ~(kX)`).
inline std::set<std::string> NamesOnDocumentWords(const std::string& line) {
    static const std::regex access(
        R"(\b\w*[dD]oc\w*(?:\(\))?\s*(?:->|\.)\s*(?:flags|options|moreOptions\s*\[\s*\d\s*\])\b)");
    static const std::regex name(R"(\bk[A-Z]\w*)");
    std::set<std::string> names;
    if (line.find("flags") == std::string::npos && line.find("ptions") == std::string::npos) return names;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), access); it != std::sregex_iterator(); ++it) {
        // The operands run to the end of the expression around the access.
        std::string rest = line.substr(static_cast<size_t>(it->position() + it->length()));
        int depth = 0;
        size_t end = 0;
        for (; end < rest.size(); ++end) {
            const char c = rest[end];
            if (c == '(') ++depth;
            if (c == ')' && --depth < 0) break;
            if (c == ';' || c == ',' || c == '?' || rest.compare(end, 2, "&&") == 0 || rest.compare(end, 2, "||") == 0)
                break;
        }
        const std::string operands = rest.substr(0, end);
        for (auto n = std::sregex_iterator(operands.begin(), operands.end(), name); n != std::sregex_iterator(); ++n)
            names.insert(n->str());
    }
    return names;
}

// Every definition of a document flag bit outside the model's header, and
// every bit the header names twice within one word.
inline std::vector<std::string> DocumentBitProblems(const std::vector<SourceFile>& files) {
    std::vector<std::string> problems;
    std::map<std::string, std::vector<ConstantDefinition>> numbered;  // name -> definitions with numbers
    for (const SourceFile& file : files) {
        for (const ConstantDefinition& d : NumberConstants(file, "")) numbered[d.name].push_back(d);
    }
    std::set<std::string> reported;
    auto report = [&](const ConstantDefinition& d) {
        if (!reported.insert(d.where).second) return;
        problems.push_back(d.where + ": " + d.name + " defines a bit of the document's flag words; use the name " +
                           kDocumentModelHeader + " gives it");
    };
    for (const SourceFile& file : files) {
        if (file.path == kDocumentModelHeader) continue;
        for (const ConstantDefinition& d : NumberConstants(file, "uint16_t")) {
            if (d.name.rfind("kDoc", 0) == 0 && d.name.size() > 4 &&
                std::isupper(static_cast<unsigned char>(d.name[4])))
                report(d);
        }
        std::istringstream in(file.text);
        for (std::string line; std::getline(in, line);) {
            for (const std::string& name : NamesOnDocumentWords(line)) {
                for (const ConstantDefinition& d : numbered[name]) {
                    if (d.where.rfind(std::string(kDocumentModelHeader) + ":", 0) != 0) report(d);
                }
            }
        }
    }
    // In the header, each word's block (from its "// `word`" line to the next
    // blank line) names every bit once.
    for (const SourceFile& file : files) {
        if (file.path != kDocumentModelHeader) continue;
        std::istringstream in(file.text);
        std::string word;
        std::map<std::string, std::string> names;  // value -> first name
        int line = 0;
        for (std::string text; std::getline(in, text);) {
            ++line;
            static const std::regex wordLine(R"(^// `(\w+)`$)");
            std::smatch m;
            if (std::regex_match(text, m, wordLine)) {
                word = m[1].str();
                names.clear();
                continue;
            }
            if (Trim(text).empty()) word.clear();
            if (word.empty()) continue;
            for (const ConstantDefinition& d : NumberConstants({file.path, text}, "uint16_t")) {
                if (!std::isdigit(static_cast<unsigned char>(d.value[0]))) continue;  // a mask of named bits
                const unsigned long value = std::stoul(d.value, nullptr, 0);
                const std::string key = std::to_string(value);
                if (names.count(key)) {
                    problems.push_back(file.path + ":" + std::to_string(line) + ": " + d.name + " names bit " +
                                       d.value + " of `" + word + "`, which " + names[key] + " names already");
                } else {
                    names[key] = d.name;
                }
            }
        }
    }
    return problems;
}

}  // namespace layering
