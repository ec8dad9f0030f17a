// The code of a database field as the field dialog inserts it: the value
// text's offset (11) and its 40-byte capacity, no record read yet, the field
// number; blank suppression as asked.
#pragma once
#include <cstdint>
#include <string>

#include "base/files/little_endian.h"
#include "document/model/inline_codes.h"

inline std::string DatabaseField(int16_t field, uint8_t blankSuppression = 0) {
    std::string data(11 + 40, '\0');
    auto* bytes = reinterpret_cast<uint8_t*>(data.data());
    PutU16LE(bytes, 11);
    PutU16LE(bytes + 2, 40);
    PutU16LE(bytes + 4, 0x8001);
    bytes[6] = blankSuppression;
    PutU16LE(bytes + 8, static_cast<uint16_t>(field));
    const auto size = static_cast<uint16_t>(data.size());
    std::string code;
    code += static_cast<char>(kCodeField);
    code += static_cast<char>(size & 0xFF);
    code += static_cast<char>(size >> 8);
    code += '\0';  // kind 0
    code += data;
    code += static_cast<char>(0xFF);
    code += static_cast<char>(size & 0xFF);
    code += static_cast<char>(size >> 8);
    code += static_cast<char>(kCodeField);
    return code;
}
