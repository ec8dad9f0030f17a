// Field-by-field access to the bytes of one file record, in file order and
// little-endian. The record buffer is sized by the caller to the record's
// layout; reads and writes past its end are dropped (reads give 0) so that a
// layout mistake can never overrun the buffer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/files/little_endian.h"

class RecordWriter {
public:
    RecordWriter(uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) { std::memset(bytes, 0, size); }
    void U8(uint32_t value) {
        if (Fits(1)) bytes_[at_] = static_cast<uint8_t>(value);
        at_ += 1;
    }
    void U16(uint32_t value) {
        if (Fits(2)) PutU16LE(bytes_ + at_, value);
        at_ += 2;
    }
    void U32(uint32_t value) {
        if (Fits(4)) PutU32LE(bytes_ + at_, value);
        at_ += 4;
    }
    void Bytes(const void* data, size_t n) {
        if (Fits(n)) std::memcpy(bytes_ + at_, data, n);
        at_ += n;
    }
    void Skip(size_t n) { at_ += n; }
    size_t At() const { return at_; }

private:
    bool Fits(size_t n) const { return at_ + n <= size_; }
    uint8_t* bytes_;
    size_t size_;
    size_t at_ = 0;
};

class RecordReader {
public:
    RecordReader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}
    uint8_t U8() {
        uint8_t value = Fits(1) ? bytes_[at_] : 0;
        at_ += 1;
        return value;
    }
    uint16_t U16() {
        uint16_t value = Fits(2) ? GetU16LE(bytes_ + at_) : 0;
        at_ += 2;
        return value;
    }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    uint32_t U32() {
        uint32_t value = Fits(4) ? GetU32LE(bytes_ + at_) : 0;
        at_ += 4;
        return value;
    }
    void Bytes(void* out, size_t n) {
        if (Fits(n))
            std::memcpy(out, bytes_ + at_, n);
        else
            std::memset(out, 0, n);
        at_ += n;
    }
    void Skip(size_t n) { at_ += n; }
    void Seek(size_t at) { at_ = at; }
    size_t At() const { return at_; }

private:
    bool Fits(size_t n) const { return at_ + n <= size_; }
    const uint8_t* bytes_;
    size_t size_;
    size_t at_ = 0;
};
