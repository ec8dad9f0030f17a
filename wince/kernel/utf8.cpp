/*
 * Converts text between UTF-16 and UTF-8, and compares or folds names by lower-casing one code
 * unit at a time through WideCharToLower. Each conversion calls the code page function twice,
 * first with no buffer to learn the size and then to fill a string of exactly that size.
 */
#include "wince/kernel/utf8.h"

#include "wince/api/codepage.h"

namespace wince {

std::string Utf16ToUtf8(const WCHAR* text, size_t length) {
    std::string out;
    if (!text || length == 0) return out;
    int count = static_cast<int>(length);
    int size = WideCharToMultiByte(CP_UTF8, 0, text, count, nullptr, 0, nullptr, nullptr);
    // Nothing to write or a failed conversion both end here, so a caller gets an empty string in
    // either case.
    if (size <= 0) return out;
    out.resize(static_cast<size_t>(size));
    WideCharToMultiByte(CP_UTF8, 0, text, count, out.data(), size, nullptr, nullptr);
    return out;
}

std::string Utf16ToUtf8(const WCHAR* text) {
    size_t length = 0;
    if (text) {
        while (text[length]) ++length;
    }
    return Utf16ToUtf8(text, length);
}

std::u16string Utf8ToUtf16(const std::string& text) {
    std::u16string out;
    if (text.empty()) return out;
    int count = static_cast<int>(text.size());
    int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), count, nullptr, 0);
    if (size <= 0) return out;
    out.resize(static_cast<size_t>(size));
    MultiByteToWideChar(CP_UTF8, 0, text.data(), count, out.data(), size);
    return out;
}

bool EqualNoCase(const std::u16string& a, const std::u16string& b) {
    // Mapping unit by unit keeps the length, so names of different lengths can't match.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (WideCharToLower(a[i]) != WideCharToLower(b[i])) return false;
    }
    return true;
}

std::u16string FoldedName(const std::u16string& name) {
    std::u16string folded(name);
    for (char16_t& c : folded) c = WideCharToLower(c);
    return folded;
}

}  // namespace wince
