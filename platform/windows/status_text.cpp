/*
 * Records the last text given to each status field and passes it on to the control strips through
 * a registered hook. SetStatusText stores first and then shows, so a text can be read back even
 * while no hook is set. ShowStatusPercent formats a progress text and sends it down the same path.
 * A text pointer below 0x10000 is a resource number or null and must not be dereferenced.
 */
#include "platform/windows/status_text.h"

#include <cstdint>
#include <cstring>

#include "base/numbers/regional_settings.h"
#include "base/resources/resource_file.h"
#include "base/text/format_text.h"

namespace {
// Fields are kept by their number: the message field and the view's fields
// (line and column, page, columns, section, insert mode).
constexpr int kStatusFields = 16;
constexpr size_t kStatusTextSize = 512;
constexpr uintptr_t kFirstTextAddress = 0x10000;  // below: a resource text number
constexpr int kPercentTextSize = 100;
struct StatusField {
    int number;
    // Points at copy in the same record, or holds a resource number or null; a copied record would
    // still point into the old one.
    const char* text;
    // Callers pass texts of their own buffers, which do not outlive the call.
    char copy[kStatusTextSize];
};
StatusField fields[kStatusFields];
int fieldCount;
StatusTextHooks statusTextHooks;

StatusField* Find(int field) {
    for (int i = 0; i < fieldCount; ++i)
        if (fields[i].number == field) return &fields[i];
    return nullptr;
}

void Keep(int field, const char* text) {
    StatusField* kept = Find(field);
    if (!kept) {
        // With all 16 records taken, the text of a new field is not kept, though SetStatusText
        // still hands it to the hook.
        if (fieldCount == kStatusFields) return;
        kept = &fields[fieldCount++];
        kept->number = field;
    }
    if (reinterpret_cast<uintptr_t>(text) < kFirstTextAddress) {
        kept->text = text;
        return;
    }
    // Only the kept copy is cut to 511 bytes; the hook gets the caller's whole text.
    const size_t length = strnlen(text, kStatusTextSize - 1);
    std::memcpy(kept->copy, text, length);
    kept->copy[length] = 0;
    kept->text = kept->copy;
}
}  // namespace

void SetStatusTextHooks(const StatusTextHooks& hooks) { statusTextHooks = hooks; }

int SetStatusText(int field, const char* text, int updateNow) {
    Keep(field, text);
    if (statusTextHooks.showInStrips == nullptr) return 0;
    return statusTextHooks.showInStrips(field, text, updateNow);
}

void ShowStatusPercent(uint32_t done, uint32_t total, uint32_t textNumber) {
    char format[kPercentTextSize];
    if (total == 0 || LoadResString(nullptr, textNumber, format, sizeof format) <= 0) return;
    // The product needs 64 bits once done exceeds about 4.29 million. For 1 of 3 the result is
    // 333, shown as 33, the separator and 3.
    const uint64_t perMille = static_cast<uint64_t>(done) * 1000 / total;
    const char separator = TheRegionalSettings()->decimalSeparator[0] ? TheRegionalSettings()->decimalSeparator[0] : '.';
    char text[kPercentTextSize];
    FormatText(text, sizeof text, format, static_cast<int>(perMille / 10), separator, static_cast<int>(perMille % 10));
    SetStatusText(kStatusMessageField, text, 1);
}

const char* CurrentStatusText(int field) {
    const StatusField* kept = Find(field);
    return kept ? kept->text : nullptr;
}

int StatusFieldIsEmpty(int field) {
    const char* text = CurrentStatusText(field);
    // A resource number counts as not empty, and the range test must come first so that it is not
    // read as an address.
    return text == nullptr || (reinterpret_cast<uintptr_t>(text) >= kFirstTextAddress && text[0] == 0);
}
