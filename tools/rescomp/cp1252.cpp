/*
 * Decodes UTF-8 one sequence at a time into a code point and maps that to one code page 1252 byte.
 * The first malformed sequence or unmapped character ends the whole conversion with nothing, so a
 * caller never gets a partial text.
 */
#include "cp1252.h"

#include <cstdint>

namespace {

// Code points of bytes 0x80-0x9F in code page 1252; 0 marks the five unused bytes.
const char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

std::optional<uint8_t> ToByte(char32_t c) {
    // In these two ranges the byte equals the code point. Anything else must be in the table,
    // where U+20AC at index 0 becomes byte 0x80.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<uint8_t>(c);
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == c) return static_cast<uint8_t>(0x80 + i);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> Utf8ToCp1252(const std::string& utf8) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        const uint8_t lead = static_cast<uint8_t>(utf8[i]);
        int extra;
        char32_t c;
        if (lead < 0x80) {
            extra = 0;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            c = lead & 0x07;
        } else
            return std::nullopt;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= utf8.size()) return std::nullopt;
            const uint8_t b = static_cast<uint8_t>(utf8[i + k]);
            if ((b & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29
            // = 0xE9.
            c = (c << 6) | (b & 0x3F);
        }
        i += extra + 1;
        const std::optional<uint8_t> byte = ToByte(c);
        if (!byte) return std::nullopt;
        out.push_back(static_cast<char>(*byte));
    }
    return out;
}
