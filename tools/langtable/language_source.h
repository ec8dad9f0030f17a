// The language table's source: records written as readable text, compiled
// into the bytes of "language.inf".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The file's bytes for a source; throws SourceError (with the place) on a
// fault: an unknown field, a text too long for its field, a missing value.
std::vector<uint8_t> CompileLanguageTable(const std::string& file, const std::string& source);
