// Interim service: keeps the last text of each status field, until the main frame and its strips are built.
#include "shell/status_text.h"

#include <cstdint>
#include <cstring>

namespace {
constexpr int kStatusFields = 8;
constexpr size_t kStatusTextSize = 512;
constexpr uintptr_t kFirstTextAddress = 0x10000;  // below: a resource text number
const char* statusTexts[kStatusFields];
// Callers pass texts of their own buffers, which do not outlive the call.
char copies[kStatusFields][kStatusTextSize];
}  // namespace

int SetStatusText(int field, const char* text, int) {
    if (field < 0 || field >= kStatusFields) return 0;
    if (reinterpret_cast<uintptr_t>(text) < kFirstTextAddress) {
        statusTexts[field] = text;
        return 0;
    }
    const size_t length = strnlen(text, kStatusTextSize - 1);
    std::memcpy(copies[field], text, length);
    copies[field][length] = 0;
    statusTexts[field] = copies[field];
    return 0;
}

const char* CurrentStatusText(int field) { return field >= 0 && field < kStatusFields ? statusTexts[field] : nullptr; }
