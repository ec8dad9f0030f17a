// Paragraph text with inline codes, for tests that build paragraphs by hand.
#pragma once
#include <cstdint>
#include <string>

// A 7-byte attribute code of the kind and value.
std::string AttributeCodeText(int kind, int value);
// A field code of the kind around its data.
std::string FieldCodeText(uint8_t kind, const std::string& data);
