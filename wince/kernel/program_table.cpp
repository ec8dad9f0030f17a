/*
 * Looks a device file name up in a fixed table with EqualNoCase, then searches the PATH folders
 * for each host program listed there until one is found. A listed name with nothing installed
 * still returns true, with an empty host, so callers can tell it from a name the table does not
 * have.
 */
#include "wince/kernel/program_table.h"

#include <unistd.h>

#include <cstdlib>

#include "wince/kernel/utf8.h"

namespace wince {

namespace {

struct DeviceProgram {
    const char16_t* deviceName;
    // Host programs in the order of preference; the first one installed is used.
    const char* hostPrograms[4];
};

const DeviceProgram kPrograms[] = {
    {u"peghelp.exe", {"xdg-open", nullptr}},
    {u"iexplore.exe", {"xdg-open", nullptr}},
    {u"webview.exe", {"xdg-open", nullptr}},
    {u"tmail.exe", {"xdg-email", nullptr}},
    {u"calc.exe", {"gnome-calculator", "kcalc", "galculator", "xcalc"}},
};

std::string FindOnPath(const char* program) {
    const char* path = getenv("PATH");
    // An unset or empty PATH falls back to the usual system folders.
    std::string folders = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string folder = folders.substr(start, end - start);
        // Only absolute folders count, as an empty or relative entry would depend on the current
        // directory.
        if (!folder.empty() && folder[0] == '/') {
            std::string candidate = folder + "/" + program;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return std::string();
}

}  // namespace

bool FindDeviceProgram(const std::u16string& deviceFileName, std::string& host) {
    host.clear();
    for (const DeviceProgram& program : kPrograms) {
        if (!EqualNoCase(deviceFileName, program.deviceName)) continue;
        for (const char* candidate : program.hostPrograms) {
            // A null ends a short list; the calc.exe row fills all four slots and ends with the
            // array.
            if (!candidate || !host.empty()) break;
            host = FindOnPath(candidate);
        }
        return true;
    }
    return false;
}

}  // namespace wince
