// The device's own programs that the word processor starts, and the host
// programs that stand in for them. One table; nothing else names host programs.
#pragma once
#include <string>

namespace wince {

// True when a file name such as "peghelp.exe" names one of the device's
// programs; host is then the installed program that stands in for it (found
// on PATH), or empty when none of them is installed.
bool FindDeviceProgram(const std::u16string& deviceFileName, std::string& host);

}  // namespace wince
