// Small helpers for the UTF-16 texts of the window API. Internal to wince/user.
#pragma once
#include <string>

#include "wince/api/types.h"

namespace wince::user {

// Copies text into a caller's buffer of size characters, cut to fit and
// always terminated; returns the characters copied (without the terminator).
int CopyTextOut(const std::u16string& text, LPWSTR buffer, int size);
bool EqualNoCase(const std::u16string& a, LPCWSTR b);
std::u16string TextOrEmpty(LPCWSTR text);

}  // namespace wince::user
