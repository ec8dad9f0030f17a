/*
 * Gives a resizable dialog its opening size and saves its size as text in the settings.
 * PlaceWindowAtStoredSize first applies a default and moves the window again only if the stored
 * numbers pass its checks, so a missing or unreadable setting leaves the default. StoreWindowSize
 * writes the format that ReadNumbers parses.
 */
#include "platform/windows/stored_window_size.h"

#include "base/settings/profile_store.h"
#include "base/text/format_text.h"
#include "platform/windows/program_facts.h"
#include "wince/api/user.h"

namespace {

constexpr int kTaskBand = 26;
constexpr int kSizeTextSize = 40;

// Up to three numbers separated by blanks and semicolons; missing ones keep their value.
void ReadNumbers(const char* text, int32_t* values, int count) {
    const char* p = text;
    for (int i = 0; i < count && *p; ++i) {
        while (*p == ' ' || *p == ';') ++p;
        bool negative = *p == '-';
        if (negative) ++p;
        if (*p < '0' || *p > '9') break;
        // Digits are taken only while the value is below 100000000, so it ends at 999999999 at
        // most and fits 32 bits.
        int32_t value = 0;
        while (*p >= '0' && *p <= '9' && value < 100000000) value = value * 10 + (*p++ - '0');
        values[i] = negative ? -value : value;
    }
}

}  // namespace

void PlaceWindowAtStoredSize(HWND window, const char* section, const char* key) {
    RECT frame = {0, 0, 0, 0};
    HWND mainFrame = TheProgramFacts()->frameWindow;
    if (mainFrame == nullptr || !GetWindowRect(mainFrame, &frame) || frame.right <= frame.left)
        frame = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    MoveWindow(window, 0, 0, frame.right - frame.left, frame.bottom - frame.top, FALSE);
    char text[kSizeTextSize] = "";
    ProfileGetString(section, key, "", text, sizeof text);
    // The flag starts at 1, so a text without a third number fails the test below: "640; 400" is
    // refused, "640; 400; 0" is accepted.
    int32_t values[3] = {0, 0, 1};
    ReadNumbers(text, values, 3);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // On an 800 by 600 screen a stored 640 by 400 lands at (80, 87), since the usable height is
    // 574.
    if (values[0] > 0 && values[1] > 0 && values[0] < screenWidth && values[1] < screenHeight - kTaskBand &&
        values[2] == 0)
        MoveWindow(window, (screenWidth - values[0]) / 2, (screenHeight - kTaskBand - values[1]) / 2, values[0],
                   values[1], FALSE);
}

void StoreWindowSize(HWND window, const char* section, const char* key) {
    RECT rect;
    if (!GetWindowRect(window, &rect)) return;
    char text[kSizeTextSize];
    FormatText(text, sizeof text, "%d; %d; 0", static_cast<int>(rect.right - rect.left),
               static_cast<int>(rect.bottom - rect.top));
    ProfileSetString(section, key, text);
}
