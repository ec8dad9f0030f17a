// Numbers of file records, read and written byte by byte in little-endian order.
#pragma once
#include <cstdint>

inline uint16_t GetU16LE(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t GetU32LE(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
inline void PutU16LE(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void PutU32LE(uint8_t* p, uint32_t v) {
    PutU16LE(p, v);
    PutU16LE(p + 2, v >> 16);
}

// The same over 8-bit text that holds binary fields (inline codes).
inline uint16_t GetU16LE(const char* p) { return GetU16LE(reinterpret_cast<const uint8_t*>(p)); }
inline uint32_t GetU32LE(const char* p) { return GetU32LE(reinterpret_cast<const uint8_t*>(p)); }
inline void PutU16LE(char* p, uint32_t v) { PutU16LE(reinterpret_cast<uint8_t*>(p), v); }
inline void PutU32LE(char* p, uint32_t v) { PutU32LE(reinterpret_cast<uint8_t*>(p), v); }
