// Test helpers for files the program reads: numbers inside a file's bytes,
// and the device's 8-bit name of a host folder.
#pragma once
#include <cstdint>
#include <string>

inline uint32_t FileU16(const std::string& bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8);
}
inline uint32_t FileU32(const std::string& bytes, size_t at) {
    return FileU16(bytes, at) | (FileU16(bytes, at + 2) << 16);
}

// "/tmp/x" -> "\tmp\x\": a program folder as the application record keeps it.
inline std::string DeviceFolderName(const std::string& hostFolder) {
    std::string out;
    for (char c : hostFolder) out += c == '/' ? '\\' : c;
    return out + "\\";
}
