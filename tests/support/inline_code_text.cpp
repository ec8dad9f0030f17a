/*
 * Builds the bytes of inline codes: attribute codes through the model's own writer, field codes by
 * hand with length and kind on both sides of the data.
 */
#include "tests/support/inline_code_text.h"

#include "document/model/inline_codes.h"

std::string AttributeCodeText(int kind, int value) {
    char code[kAttributeCodeLength];
    WriteAttributeCode(kind, value, code);
    return std::string(code, sizeof code);
}

std::string FieldCodeText(uint8_t kind, const std::string& data) {
    // Data of 300 bytes gives low 0x2C and high 0x01; two bytes hold at most 65535.
    const auto low = static_cast<char>(data.size() & 0xFF), high = static_cast<char>(data.size() >> 8);
    std::string code{static_cast<char>(kCodeField), low, high, static_cast<char>(kind)};
    code += data;
    code += std::string{'\xFF', low, high, static_cast<char>(kCodeField)};
    return code;
}
