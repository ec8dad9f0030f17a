// Interim service: keeps the last text of each status field, until the main frame and its strips are built.
#include "shell/status_text.h"

namespace {
constexpr int kStatusFields = 8;
const char* statusTexts[kStatusFields];
}  // namespace

int SetStatusText(int field, const char* text, int) {
    if (field >= 0 && field < kStatusFields) statusTexts[field] = text;
    return 0;
}

const char* CurrentStatusText(int field) { return field >= 0 && field < kStatusFields ? statusTexts[field] : nullptr; }
