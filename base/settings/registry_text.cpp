/*
 * Lets callers with 8-bit names use the wide registry functions: names are converted into stack
 * buffers, handed to the wide call, and its result code is returned. The short open and create
 * forms fill in full access and forward to the longer ones. Value data passes as raw bytes, except
 * that RegSetValueText widens REG_SZ text and RegQueryText narrows what it reads. Keys from the
 * open and create calls are the caller's to close, while RegQueryText and RegSetSubkeyValue close
 * their own.
 */
#include "base/settings/registry_text.h"

#include "base/text/strings.h"
#include "wince/api/module.h"

namespace {

constexpr int kWideTextSize = 2048;
constexpr int kQueryTextSize = 1024;

// An 8-bit name in UTF-16; NULL stays NULL.
struct WideName {
    // NULL is kept apart from an empty name because the registry calls give it a meaning of its
    // own. The pointer refers into this object, so it is good only while the WideName lives;
    // callers hold it in a local until the registry call returns. A copy would still point into
    // the original.
    explicit WideName(const char* name) {
        if (name) NarrowToWide(0, name, -1, text, kWideTextSize);
        pointer = name ? text : nullptr;
    }
    WCHAR text[kWideTextSize] = {};
    const WCHAR* pointer;
};

}  // namespace

int GetProgramPath(HINSTANCE, char* out, int size) {
    WCHAR wide[kWideTextSize];
    if (!out || size < 1) return 0;
    out[0] = 0;
    // A null module stands for the running program, whatever instance the caller passes.
    if (GetModuleFileNameW(nullptr, wide, kWideTextSize) == 0) return 0;
    WideToNarrow(0, wide, -1, out, size);
    return StrLen(out);
}

LONG RegOpenKeyText(HKEY root, const char* subkey, HKEY* key) {
    return RegOpenKeyTextEx(root, subkey, 0, KEY_ALL_ACCESS, key);
}

LONG RegOpenKeyTextEx(HKEY root, const char* subkey, DWORD, REGSAM access, HKEY* key) {
    WideName name(subkey);
    return RegOpenKeyExW(root, name.pointer, 0, access, key);
}

LONG RegCreateKeyText(HKEY root, const char* subkey, HKEY* key) {
    // A key that already exists is opened with its contents kept, so callers need not test for it
    // first.
    return RegCreateKeyTextEx(root, subkey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, key, nullptr);
}

LONG RegCreateKeyTextEx(HKEY root, const char* subkey, DWORD, const char* keyClass, DWORD options, REGSAM access,
                        LPSECURITY_ATTRIBUTES security, HKEY* key, DWORD* disposition) {
    WideName name(subkey);
    WideName wideClass(keyClass);
    return RegCreateKeyExW(root, name.pointer, 0, const_cast<WCHAR*>(wideClass.pointer), options, access, security, key,
                           disposition);
}

LONG RegDeleteKeyText(HKEY root, const char* subkey) {
    WideName name(subkey);
    return RegDeleteKeyW(root, name.pointer);
}

LONG RegDeleteValueText(HKEY key, const char* valueName) {
    WideName name(valueName);
    return RegDeleteValueW(key, name.pointer);
}

LONG RegQueryValueText(HKEY key, const char* valueName, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    WideName name(valueName);
    // Data comes back as stored: text is UTF-16, size counts bytes, and a terminator is not
    // assured, so the caller converts and terminates it.
    return RegQueryValueExW(key, name.pointer, nullptr, type, data, size);
}

LONG RegSetValueText(HKEY key, const char* valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
    WideName name(valueName);
    // Other types must not go through the conversion, which would read their bytes as text up to
    // the first zero.
    if (type != REG_SZ || !data) return RegSetValueExW(key, name.pointer, 0, type, data, size);
    WideName text(reinterpret_cast<const char*>(data));
    // Never more than the converted text with its terminator.
    DWORD wideBytes = static_cast<DWORD>((StrLen(reinterpret_cast<const char*>(data)) + 1) * sizeof(WCHAR));
    if (wideBytes > kWideTextSize * sizeof(WCHAR)) wideBytes = kWideTextSize * sizeof(WCHAR);
    // Only a size that is too large is lowered: for "abc" the limit is 8 bytes, so 20 becomes 8
    // while 6 stays 6.
    if (size > wideBytes) size = wideBytes;
    return RegSetValueExW(key, name.pointer, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.text), size);
}

LONG RegQueryText(HKEY root, const char* subkey, const char* valueName, char* out, DWORD* size) {
    HKEY key = nullptr;
    // Without a subkey the empty name opens the root key itself.
    LONG result = RegOpenKeyTextEx(root, subkey ? subkey : "", 0, KEY_READ, &key);
    if (result != ERROR_SUCCESS) return result;
    WCHAR wide[kQueryTextSize + 1] = {};
    DWORD bytes = kQueryTextSize * sizeof(WCHAR);
    DWORD type = 0;
    WideName name(valueName);
    result = RegQueryValueExW(key, name.pointer, nullptr, &type, reinterpret_cast<BYTE*>(wide), &bytes);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) return result;
    // Stored text may lack its terminator; the spare last element of wide leaves room for one even
    // after a full 1024 characters.
    wide[bytes / sizeof(WCHAR) < kQueryTextSize ? bytes / sizeof(WCHAR) : kQueryTextSize] = 0;
    // On entry size is the room in out in bytes, on return the text length without its terminator.
    // Without a buffer, success only tells that the value could be read, and size keeps its value.
    if (out && size && *size > 0) {
        WideToNarrow(0, wide, -1, out, static_cast<int>(*size));
        *size = static_cast<DWORD>(StrLen(out));
    }
    return ERROR_SUCCESS;
}

LONG RegSetSubkeyValue(HKEY root, const char* subkey, DWORD type, const BYTE* data, DWORD size) {
    HKEY key = nullptr;
    // Without a subkey the value belongs to root itself, which is opened and not created.
    LONG result = subkey ? RegCreateKeyText(root, subkey, &key) : RegOpenKeyText(root, nullptr, &key);
    if (result != ERROR_SUCCESS) return result;
    result = RegSetValueText(key, nullptr, 0, type, data, size);
    RegCloseKey(key);
    return result;
}
