#include "wince/user/text_util.h"

namespace wince::user {
namespace {

char16_t fold(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
    return c;
}

}  // namespace

int CopyTextOut(const std::u16string& text, LPWSTR buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    int n = static_cast<int>(text.size());
    if (n > size - 1) n = size - 1;
    for (int i = 0; i < n; ++i) buffer[i] = text[i];
    buffer[n] = 0;
    return n;
}

bool EqualNoCase(const std::u16string& a, LPCWSTR b) {
    if (b == nullptr) return false;
    size_t i = 0;
    for (; i < a.size(); ++i) {
        if (b[i] == 0 || fold(a[i]) != fold(b[i])) return false;
    }
    return b[i] == 0;
}

std::u16string TextOrEmpty(LPCWSTR text) {
    return text == nullptr ? std::u16string() : std::u16string(text);
}

}  // namespace wince::user
