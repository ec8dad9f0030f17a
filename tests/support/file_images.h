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

// A 24-bit bitmap file of width x height pixels: the left half of every row
// in one colour, the right half in another (0xRRGGBB each).
inline std::string TwoColourBitmap(int width, int height, uint32_t left, uint32_t right) {
    auto le = [](std::string& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const int row = (width * 3 + 3) / 4 * 4;
    const uint32_t size = static_cast<uint32_t>(row * height);
    std::string bmp = "BM";
    le(bmp, 54 + size, 4);
    le(bmp, 0, 4);
    le(bmp, 54, 4);
    for (uint32_t v : {40u, static_cast<uint32_t>(width), static_cast<uint32_t>(height)}) le(bmp, v, 4);
    le(bmp, 1, 2);
    le(bmp, 24, 2);
    for (int i = 0; i < 6; ++i) le(bmp, i == 1 ? size : 0, 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) le(bmp, x < width / 2 ? left : right, 3);
        bmp.append(static_cast<size_t>(row - width * 3), '\0');
    }
    return bmp;
}
