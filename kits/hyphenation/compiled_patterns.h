// A pattern dictionary as libhyphen builds it from a pattern file, kept as
// bytes that load back without building it again: libhyphen takes seconds
// over the large pattern files (German), the bytes a few milliseconds.
#pragma once
#include <hyphen.h>

#include <cstdint>
#include <string>
#include <string_view>

// The dictionary and its further levels; sourceSize is the pattern file's
// size, which the bytes must have been made from.
std::string CompilePatterns(const HyphenDict& dictionary, uint64_t sourceSize);
// The dictionary the bytes hold, in one block of memory that
// FreeCompiledPatterns frees (not hnj_hyphen_free); NULL when the bytes are
// damaged or were made from a pattern file of another size.
HyphenDict* LoadCompiledPatterns(std::string_view bytes, uint64_t sourceSize);
void FreeCompiledPatterns(HyphenDict* dictionary);
// The compiled file beside a pattern file: "german.hyp" -> "german.hyc".
std::string CompiledPatternsPath(const std::string& patternPath);
