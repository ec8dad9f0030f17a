/*
 * Copies UTF-16 text into caller buffers, compares it without regard to case and turns null
 * pointers into empty strings.
 */
#include "wince/user/text_util.h"

#include "wince/kernel/utf8.h"

namespace wince::user {

int CopyTextOut(const std::u16string& text, LPWSTR buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    int n = static_cast<int>(text.size());
    if (n > size - 1) n = size - 1;
    for (int i = 0; i < n; ++i) buffer[i] = text[i];
    buffer[n] = 0;
    return n;
}

// A null b equals nothing, not even an empty text.
bool EqualNoCase(const std::u16string& a, LPCWSTR b) {
    return b != nullptr && wince::EqualNoCase(a, std::u16string(b));
}

std::u16string TextOrEmpty(LPCWSTR text) { return text == nullptr ? std::u16string() : std::u16string(text); }

}  // namespace wince::user
