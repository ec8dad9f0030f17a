// The names that sources give resource numbers: their checks while compiling,
// the header made from them, and the pictures they name.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "resource_compiler.h"
#include "source_parser.h"

// The command name that a text's name gives its number: kTextCommandX names
// command kCommandX; empty for any other text.
std::string CommandNameOfText(const std::string& textName);

// Names seen so far across all sources. A name is k<Kind><CamelCase> and
// names one number of one kind; a field table repeats the name of its dialog.

class NameTable {
public:
    // `keyword` is the statement, `kind` the keyword whose names it shares
    // (fields share the dialogs'). Fails the parser on a bad or reused name.
    void Add(const SourceParser& p, int line, const std::string& keyword, const std::string& kind, uint16_t number,
             const std::string& name);
    std::vector<ResourceName> Names() const { return names_; }

private:
    struct Definition {
        std::string kind;
        uint16_t number;
        std::string place;
    };
    std::map<std::string, Definition> byName_;
    std::map<std::pair<std::string, uint16_t>, std::string> nameOf_;  // (kind, number) -> name
    std::vector<ResourceName> names_;
};
