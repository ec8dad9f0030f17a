// Conversion of UTF-8 source text to the program's 8-bit code page 1252.
#pragma once
#include <optional>
#include <string>

// The text in code page 1252, or nothing when it is not valid UTF-8 or holds a
// character that code page 1252 cannot represent.
std::optional<std::string> Utf8ToCp1252(const std::string& utf8);
