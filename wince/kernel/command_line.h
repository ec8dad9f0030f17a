// Splitting a device program's argument text into an argument vector, by the
// rules the device's programs use: blanks separate, double quotes group,
// backslashes escape a quote only when they come right before it.
#pragma once
#include <string>
#include <vector>

namespace wince {

std::vector<std::u16string> SplitArguments(const std::u16string& text);

}  // namespace wince
