// Number and field texts typed by users or read from files: the scanning
// engine with any format and any text never writes past a destination, and
// the number-token scanners end inside the text.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/text/number_tokens.h"
#include "base/text/scan_text.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const std::string format = in.text(48);

    // Destinations of every kind, in an order the input chooses; text
    // buffers of their exact sizes on the heap.
    int16_t i16 = 0;
    uint16_t u16 = 0;
    int32_t i32 = 0;
    uint32_t u32 = 0;
    int64_t i64 = 0;
    uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    std::vector<char> texts[3] = {std::vector<char>(1), std::vector<char>(8), std::vector<char>(64)};
    const ScanTarget kinds[] = {
        {ScanTarget::Int16, &i16, 0},
        {ScanTarget::UInt16, &u16, 0},
        {ScanTarget::Int32, &i32, 0},
        {ScanTarget::UInt32, &u32, 0},
        {ScanTarget::Int64, &i64, 0},
        {ScanTarget::UInt64, &u64, 0},
        {ScanTarget::Float, &f, 0},
        {ScanTarget::Double, &d, 0},
        {ScanTarget::Text, texts[0].data(), 1},
        {ScanTarget::Text, texts[1].data(), 8},
        {ScanTarget::Text, texts[2].data(), 64},
    };
    ScanTarget targets[8];
    const uint32_t count = in.below(9);
    for (uint32_t i = 0; i < count; ++i) targets[i] = kinds[in.below(std::size(kinds))];

    const std::string text = in.rest();
    const int32_t fields = ScanTextTargets(text.c_str(), format.c_str(), targets, count);
    FUZZ_CHECK(fields >= -1 && fields <= static_cast<int32_t>(count));

    const char* end = text.c_str() + std::strlen(text.c_str());
    // Tokens from the first 256 positions: enough for every state, and no
    // quadratic walk over long inputs.
    for (const char* p = text.c_str(); *p && p < text.c_str() + 256; ++p) {
        const char* hex = ScanHexNumberToken(p);
        const char* decimal = ScanDecimalNumberToken(p);
        FUZZ_CHECK(hex >= p && hex <= end && decimal >= p && decimal <= end);
    }
    return 0;
}
