// The one marker of interim services: a file or routine that stands in for a
// subsystem not built yet starts with the line
//   // Interim service: <what stands in>, until <subsystem> is built.
// so that `grep -rn "Interim service:"` finds every one of them.
#pragma once
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/layering/include_rules.h"

namespace layering {

// Lines that name an interim service without the marker's exact form.
inline std::vector<std::string> InterimMarkerProblems(const std::vector<SourceFile>& files) {
    static const std::regex form(R"(// Interim service: [^ ].*, until [^ ].* (is|are) built\.)");
    std::vector<std::string> problems;
    for (const SourceFile& file : files) {
        std::istringstream in(file.text);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (line.find("Interim service") == std::string::npos) continue;
            if (!std::regex_match(Trim(line), form)) {
                problems.push_back(file.path + ":" + std::to_string(number) +
                                   ": write the marker on one line as \"// Interim service: <what stands in>, until "
                                   "<subsystem> is built.\"");
            }
        }
    }
    return problems;
}

}  // namespace layering
