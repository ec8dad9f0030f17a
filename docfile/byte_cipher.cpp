#include "docfile/byte_cipher.h"

namespace {

// The cipher's constants: every file of these formats is written with them.
constexpr uint16_t kCipherMultiplier = 0xCE6D;
constexpr uint16_t kCipherAddend = 0x58BF;

}  // namespace

const uint16_t kCipherStartKey = 0x2D5A;

uint8_t EncipherByte(uint8_t plain, uint16_t* key) {
    uint8_t stored = static_cast<uint8_t>(plain ^ (*key >> 8));
    *key = static_cast<uint16_t>((uint32_t{stored} + *key) * kCipherMultiplier + kCipherAddend);
    return stored;
}

uint8_t DecipherByte(uint8_t stored, uint16_t* key) {
    uint8_t plain = static_cast<uint8_t>(stored ^ (*key >> 8));
    // In 16 bits as the stream defines it: unsigned, so that no product overflows.
    *key = static_cast<uint16_t>((uint32_t{*key} + stored) * kCipherMultiplier + kCipherAddend);
    return plain;
}

void EncipherBytes(uint8_t* bytes, int n, uint16_t* key) {
    for (int i = 0; i < n; ++i) bytes[i] = EncipherByte(bytes[i], key);
}

void DecipherBytes(uint8_t* bytes, int n, uint16_t* key) {
    for (int i = 0; i < n; ++i) bytes[i] = DecipherByte(bytes[i], key);
}
