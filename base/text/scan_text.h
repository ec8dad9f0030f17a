// Formatted 8-bit text input: reads fields out of a text by a scanf-style
// format. Every destination carries its type and, for texts, its size, so a
// field never writes past its buffer or into a variable of another width.
#pragma once
#include <cstdint>

// One destination of a conversion.
struct ScanTarget {
    enum Kind : uint8_t { Int16, UInt16, Int32, UInt32, Int64, UInt64, Float, Double, Text };
    Kind kind;
    void* pointer;
    uint32_t size;  // bytes of a Text destination
};

// A text destination of a given size ("%s", "%[", "%c").
struct ScanBuffer {
    char* text;
    uint32_t size;
};

inline ScanTarget MakeScanTarget(int16_t* p) { return {ScanTarget::Int16, p, 0}; }
inline ScanTarget MakeScanTarget(uint16_t* p) { return {ScanTarget::UInt16, p, 0}; }
inline ScanTarget MakeScanTarget(int32_t* p) { return {ScanTarget::Int32, p, 0}; }
inline ScanTarget MakeScanTarget(uint32_t* p) { return {ScanTarget::UInt32, p, 0}; }
inline ScanTarget MakeScanTarget(long* p) { return {sizeof(long) == 8 ? ScanTarget::Int64 : ScanTarget::Int32, p, 0}; }
inline ScanTarget MakeScanTarget(unsigned long* p) {
    return {sizeof(long) == 8 ? ScanTarget::UInt64 : ScanTarget::UInt32, p, 0};
}
inline ScanTarget MakeScanTarget(float* p) { return {ScanTarget::Float, p, 0}; }
inline ScanTarget MakeScanTarget(double* p) { return {ScanTarget::Double, p, 0}; }
inline ScanTarget MakeScanTarget(ScanBuffer b) { return {ScanTarget::Text, b.text, b.size}; }
template <unsigned long N>
inline ScanTarget MakeScanTarget(char (&text)[N]) {
    return {ScanTarget::Text, text, static_cast<uint32_t>(N)};
}
// A bare char pointer has no size and matches no form: pass ScanBuffer{pointer, size}.

// The character source of the scanning engine: read gives the next byte
// (0-255) or -1 at the end of input; unread steps back one character.
struct ScanSource {
    int (*read)(void* state);
    void (*unread)(void* state);
    void* state;
};

// The scanning engine: returns the number of fields assigned, or -1 when the
// input ended before the first one. A conversion whose destination is missing
// or of another kind, or a text that does not fit its buffer, ends the scan
// (the buffer is left empty).
int32_t ScanFormatted(const ScanSource& source, const char* format, const ScanTarget* targets, uint32_t targetCount);
int32_t ScanTextTargets(const char* text, const char* format, const ScanTarget* targets, uint32_t targetCount);

// ScanText(text, "%d,%d", &a, &b): destinations as MakeScanTarget accepts them.
template <typename... Args>
int32_t ScanText(const char* text, const char* format, Args&&... args) {
    const ScanTarget targets[sizeof...(Args) + 1] = {MakeScanTarget(static_cast<Args&&>(args))...,
                                                     {ScanTarget::Text, nullptr, 0}};
    return ScanTextTargets(text, format, targets, sizeof...(Args));
}
