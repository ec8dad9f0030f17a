/*
 * Carries out lookups, listings, writes and deletes by opening the section's registry key, working
 * on it and closing it again, so no handle it opens outlives a call. Reads pass through a fixed
 * wide buffer, are narrowed into the caller's buffer and fall back to the default text on failure;
 * the number read is built on the text read. A NULL section or key turns a read into a listing,
 * and a NULL key turns a write into the removal of the section.
 */
#include "base/settings/registry_profile.h"

#include <cstdlib>

#include "base/settings/name_list.h"
#include "base/settings/registry_text.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"

namespace {

constexpr int kValueTextSize = 256;
constexpr int kIntTextSize = 2048;

// With size 4 at most 3 characters are copied and out[3] is the terminator; a NULL default becomes
// empty text.
int CopyDefault(const char* defaultValue, char* out, int size) {
    if (!out || size < 1) return 0;
    StrCopyN(out, defaultValue ? defaultValue : "", static_cast<size_t>(size - 1));
    out[size - 1] = 0;
    return StrLen(out);
}

int EmptyList(char* out, int size) {
    NameList list{out, size};
    FinishNameList(list);
    return 0;
}

}  // namespace

int32_t RegProfileEnumValues(HKEY key, char* out, int size) {
    NameList list{out, size};
    WCHAR wide[kValueTextSize];
    for (DWORD index = 0;; ++index) {
        DWORD length = kValueTextSize;
        LONG result = RegEnumValueW(key, index, wide, &length, nullptr, nullptr, nullptr, nullptr);
        // A name that does not fit in 255 characters and a terminator is left out; the index still
        // advances, so the listing goes on with the next value.
        if (result == ERROR_MORE_DATA) continue;
        if (result != ERROR_SUCCESS) break;
        // Two bytes for each wide character, as double-byte code pages may need.
        char name[2 * kValueTextSize];
        WideToNarrow(0, wide, -1, name, sizeof name);
        AddListName(list, name);
    }
    return FinishNameList(list) - 2;
}

int RegProfileGet(const char* section, const char* key, const char* defaultValue, char* out, int size) {
    if (!section) return RegProfileEnumValues(HKEY_CLASSES_ROOT, out, size);
    HKEY sectionKey = nullptr;
    // Reading needs no more than read access.
    if (RegOpenKeyTextEx(HKEY_CLASSES_ROOT, section, 0, KEY_READ, &sectionKey) != ERROR_SUCCESS) {
        return key ? CopyDefault(defaultValue, out, size) : EmptyList(out, size);
    }
    if (!key) {
        int32_t length = RegProfileEnumValues(sectionKey, out, size);
        RegCloseKey(sectionKey);
        return length;
    }
    // One element more than the query may fill, so that 256 characters stored without a terminator
    // still leave wide[256] for one.
    WCHAR wide[kValueTextSize + 1] = {};
    DWORD bytes = kValueTextSize * sizeof(WCHAR);
    DWORD type = 0;
    LONG result = RegQueryValueText(sectionKey, key, nullptr, &type, reinterpret_cast<BYTE*>(wide), &bytes);
    RegCloseKey(sectionKey);
    // A value longer than 256 wide characters fails the query, so the caller gets the default and
    // not a cut value.
    if (result != ERROR_SUCCESS || !out || size < 1) return CopyDefault(defaultValue, out, size);
    // Registry text need not be stored with a terminator, so one is set where the returned bytes
    // end: 6 bytes put it at wide[3].
    wide[bytes / sizeof(WCHAR) < kValueTextSize ? bytes / sizeof(WCHAR) : kValueTextSize] = 0;
    WideToNarrow(0, wide, -1, out, size);
    out[size - 1] = 0;
    return StrLen(out);
}

int32_t RegProfileGetInt(const char* section, const char* key, int32_t defaultValue) {
    char defaultText[16];
    // The default takes the same path as a stored value, so -5 becomes "-5" and comes back as 0.
    // Stored text that does not start with a number also gives 0, not the default.
    FormatText(defaultText, sizeof defaultText, "%d", defaultValue);
    char text[kIntTextSize];
    RegProfileGet(section, key, defaultText, text, sizeof text);
    int32_t value = atoi(text);
    return value < 0 ? 0 : value;
}

int RegProfileSet(const char* section, const char* key, const char* value) {
    if (!key) {
        LONG result = RegDeleteKeyText(HKEY_CLASSES_ROOT, section);
        // A section that was already missing counts as deleted.
        return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND ? 1 : 0;
    }
    HKEY sectionKey = nullptr;
    if (RegCreateKeyText(HKEY_CLASSES_ROOT, section, &sectionKey) != ERROR_SUCCESS) return 0;
    LONG result;
    if (value) {
        // The value is 8-bit text, but RegSetValueText wants the size in wide bytes: "abc" gives 2
        // * (3 + 1) = 8.
        DWORD bytes = static_cast<DWORD>(2 * (StrLen(value) + 1));
        result = RegSetValueText(sectionKey, key, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), bytes);
    } else {
        result = RegDeleteValueText(sectionKey, key);
        if (result == ERROR_FILE_NOT_FOUND) result = ERROR_SUCCESS;
    }
    RegCloseKey(sectionKey);
    // A value that did not reach the registry file is a failure, not a success.
    return result == ERROR_SUCCESS ? 1 : 0;
}
