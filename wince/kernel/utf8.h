// UTF-16 text of the device API to and from the UTF-8 names and arguments of
// the host, and names compared as the device's file system and registry do
// (without regard to letter case).
#pragma once
#include <string>

#include "wince/api/types.h"

namespace wince {

std::string Utf16ToUtf8(const WCHAR* text);
std::string Utf16ToUtf8(const WCHAR* text, size_t length);
std::u16string Utf8ToUtf16(const std::string& text);
bool EqualNoCase(const std::u16string& a, const std::u16string& b);
// The name in one letter case, as a key for lookups.
std::u16string FoldedName(const std::u16string& name);

}  // namespace wince
