// The program's byte cipher: each byte enciphered with a 16-bit running key
// that the bytes before it have moved on. Used by the password record and
// protected texts of documents and by the block index of spelling
// dictionaries; it depends on nothing, so build tools can use it.
#pragma once
#include <cstdint>

// The starting key of document streams.
extern const uint16_t kCipherStartKey;
uint8_t EncipherByte(uint8_t plain, uint16_t* key);
uint8_t DecipherByte(uint8_t stored, uint16_t* key);
void EncipherBytes(uint8_t* bytes, int n, uint16_t* key);
void DecipherBytes(uint8_t* bytes, int n, uint16_t* key);
