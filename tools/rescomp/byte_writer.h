// Little-endian byte building for the binary records the program reads.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Collects a record in a growing byte vector, low byte first whatever the host's byte order. A
// value known only later is reserved with Zeros and filled in by a Patch method.
class ByteWriter {
public:
    // Only the low 8 bits are kept, which U16 relies on: U16(0x1234) appends 34 12.
    void U8(uint32_t v) { bytes_.push_back(static_cast<uint8_t>(v)); }
    void U16(uint32_t v) {
        U8(v);
        U8(v >> 8);
    }
    void U32(uint32_t v) {
        U16(v);
        U16(v >> 16);
    }
    // The text's bytes and a terminating zero.
    void Text(const std::string& s) {
        Raw(s);
        U8(0);
    }
    void Raw(const std::string& s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
    void Raw(const std::vector<uint8_t>& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
    void Zeros(size_t n) { bytes_.resize(bytes_.size() + n, 0); }
    // Overwrites bytes that must already exist, so at + 1 has to be below Size().
    void PatchU16(size_t at, uint32_t v) {
        bytes_[at] = static_cast<uint8_t>(v);
        bytes_[at + 1] = static_cast<uint8_t>(v >> 8);
    }
    void PatchU32(size_t at, uint32_t v) {
        PatchU16(at, v);
        PatchU16(at + 2, v >> 16);
    }
    size_t Size() const { return bytes_.size(); }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};
