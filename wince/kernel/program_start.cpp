#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "wince/api/startup.h"
#include "wince/api/user.h"
#include "wince/kernel/device_path.h"
#include "wince/kernel/utf8.h"

namespace {

bool HostExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

std::string ParentOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

std::string WorkingFolder() {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

// An argument the host's shell gave: a host path when it names an existing
// file or a file in an existing folder; "/X" options and "-x" switches stay.
std::u16string DeviceArgument(const std::string& argument) {
    if (argument.empty() || argument[0] == '-') return wince::Utf8ToUtf16(argument);
    std::string host = argument;
    if (argument[0] != '/') {
        host = WorkingFolder() + "/" + argument;
    } else {
        std::string parent = ParentOf(argument);
        if (!HostExists(argument) && (parent.empty() || !HostExists(parent))) return wince::Utf8ToUtf16(argument);
    }
    return wince::HostToDevicePath(host);
}

}  // namespace

std::u16string QwkDeviceCommandLine(int argc, char** argv) {
    std::u16string line;
    for (int i = 1; i < argc; ++i) {
        std::u16string argument = DeviceArgument(argv[i] ? argv[i] : "");
        // The device's command line cannot carry a double quote inside an argument.
        if (argument.find(u'"') != std::u16string::npos) {
            std::fprintf(stderr, "qwk32: skipped an argument holding a double quote: %s\n", argv[i]);
            continue;
        }
        if (!line.empty()) line += u' ';
        bool quote = argument.empty() || argument.find_first_of(u" \t") != std::u16string::npos;
        line += quote ? u"\"" + argument + u"\"" : argument;
    }
    return line;
}

int QwkRunProgram(int argc, char** argv, QWK_PROGRAM_ENTRY entry) {
    std::u16string line = QwkDeviceCommandLine(argc, argv);
    static char program_module;  // the program's instance: a handle of its own
    return entry(reinterpret_cast<HINSTANCE>(&program_module), nullptr, line.data(), SW_SHOW);
}
