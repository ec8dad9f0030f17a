// Interim service: keeps the last text of each status field, until the main frame and its strips are built.
#include "shell/status_text.h"

#include <cstdint>
#include <cstring>

namespace {
// Fields are kept by their number: the message field and the view's fields
// (line and column, page, columns, section, insert mode).
constexpr int kStatusFields = 16;
constexpr size_t kStatusTextSize = 512;
constexpr uintptr_t kFirstTextAddress = 0x10000;  // below: a resource text number
struct StatusField {
    int number;
    const char* text;
    // Callers pass texts of their own buffers, which do not outlive the call.
    char copy[kStatusTextSize];
};
StatusField fields[kStatusFields];
int fieldCount;

StatusField* Find(int field) {
    for (int i = 0; i < fieldCount; ++i)
        if (fields[i].number == field) return &fields[i];
    return nullptr;
}
}  // namespace

int SetStatusText(int field, const char* text, int) {
    StatusField* kept = Find(field);
    if (!kept) {
        if (fieldCount == kStatusFields) return 0;
        kept = &fields[fieldCount++];
        kept->number = field;
    }
    if (reinterpret_cast<uintptr_t>(text) < kFirstTextAddress) {
        kept->text = text;
        return 0;
    }
    const size_t length = strnlen(text, kStatusTextSize - 1);
    std::memcpy(kept->copy, text, length);
    kept->copy[length] = 0;
    kept->text = kept->copy;
    return 0;
}

const char* CurrentStatusText(int field) {
    const StatusField* kept = Find(field);
    return kept ? kept->text : nullptr;
}
