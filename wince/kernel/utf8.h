// UTF-16 text of the device API to and from the UTF-8 names and arguments of
// the host. Invalid sequences become U+FFFD; nothing is dropped silently.
#pragma once
#include <string>

#include "wince/api/types.h"

namespace wince {

std::string Utf16ToUtf8(const WCHAR* text);
std::string Utf16ToUtf8(const WCHAR* text, size_t length);
std::u16string Utf8ToUtf16(const std::string& text);
// Letter case folding as the device's file system and registry compare names.
char32_t FoldCase(char32_t c);
bool EqualNoCase(const std::u16string& a, const std::u16string& b);
bool EqualNoCaseUtf8(const std::string& a, const std::string& b);

}  // namespace wince
