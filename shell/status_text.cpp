/*
 * Remembers the last text of each status field in a fixed table and sends it to the strips on
 * show. SetStatusText stores first and sends second, so a text set before the application record
 * exists can still be read back with CurrentStatusText. ShowStatusPercent only builds a text and
 * then takes the same path.
 */
#include "shell/status_text.h"

#include <cstdint>
#include <cstring>

#include "base/numbers/regional_settings.h"
#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "commandbars/commandbars.h"
#include "controls/controls.h"
#include "shell/app_record.h"
#include "wince/api/user.h"

namespace {
// Fields are kept by their number: the message field and the view's fields
// (line and column, page, columns, section, insert mode).
constexpr int kStatusFields = 16;
constexpr size_t kStatusTextSize = 512;
constexpr uintptr_t kFirstTextAddress = 0x10000;  // below: a resource text number
constexpr int kPercentTextSize = 100;
// The message field fits a long text (a path) to its width, with an ellipsis.
constexpr WPARAM kFitToWidth = 3;
struct StatusField {
    int number;
    // Either points at copy below or holds a resource text number. An entry must therefore stay in
    // its place in the array: a plain copy of the struct would still point into the old one.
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

void Keep(int field, const char* text) {
    StatusField* kept = Find(field);
    if (!kept) {
        // With sixteen fields known, a further one is not remembered, though SetStatusText still
        // sends its text to the strips.
        if (fieldCount == kStatusFields) return;
        kept = &fields[fieldCount++];
        kept->number = field;
    }
    // Null lands here too, so a cleared field keeps a null pointer and nothing is read through it.
    if (reinterpret_cast<uintptr_t>(text) < kFirstTextAddress) {
        kept->text = text;
        return;
    }
    const size_t length = strnlen(text, kStatusTextSize - 1);
    std::memcpy(kept->copy, text, length);
    kept->copy[length] = 0;
    kept->text = kept->copy;
}
}  // namespace

int SetStatusText(int field, const char* text, int updateNow) {
    Keep(field, text);
    AppRecord* app = TheAppRecord();
    if (app == nullptr) return 0;
    LRESULT answer = 0;
    for (int i = 0; i < app->stripCount && i < kMaxStrips; ++i) {
        HWND strip = app->stripWindow[i];
        if (!app->stripShown[i] || strip == nullptr) continue;
        const LPARAM value = reinterpret_cast<LPARAM>(text);
        if (field == kStatusMessageField)
            answer = SendStripItemMessage(strip, field, kStaticSetPath, kFitToWidth, value);
        else
            answer = SendStripItemMessage(strip, field, WM_SETTEXT, 0, value);
        if (updateNow) UpdateWindow(strip);
    }
    // With several strips on show this is the answer of the last one.
    return static_cast<int>(answer);
}

void ShowStatusPercent(uint32_t done, uint32_t total, uint32_t textNumber) {
    char format[kPercentTextSize];
    if (total == 0 || LoadResString(nullptr, textNumber, format, sizeof format) <= 0) return;
    // Widened to 64 bits because done * 1000 overflows 32 bits from 4,294,968 on. 1 of 3 gives
    // 333, shown as 33 and 3 around the separator.
    const uint64_t perMille = static_cast<uint64_t>(done) * 1000 / total;
    const char separator = regionalSettings->decimalSeparator[0] ? regionalSettings->decimalSeparator[0] : '.';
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
    // A text number counts as filled without being looked up; only a real address is read.
    return text == nullptr || (reinterpret_cast<uintptr_t>(text) >= kFirstTextAddress && text[0] == 0);
}
