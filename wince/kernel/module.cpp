// Loadable modules over dlopen, and the module path.
#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "wince/api/error.h"
#include "wince/api/module.h"
#include "wince/kernel/device_path.h"
#include "wince/kernel/utf8.h"

namespace {

// Maps each dlopen handle to the host path it was loaded from. The functions below accept only
// handles found here, and the path serves both the module's file name and the check in
// FreeLibrary.
std::map<void*, std::string>& LoadedModules() {
    static std::map<void*, std::string> modules;
    return modules;
}

UINT& ErrorMode() {
    static UINT mode = 0;
    return mode;
}

// Host files that may hold a device library name: as given, then the host's
// spelling of a shared library (".so", with or without "lib").
std::vector<std::string> Candidates(const std::u16string& deviceName) {
    std::vector<std::u16string> devicePaths;
    bool rooted = !deviceName.empty() && (deviceName[0] == u'\\' || deviceName[0] == u'/');
    if (rooted) {
        devicePaths.push_back(deviceName);
    } else {
        // A bare name is tried in \Windows first and then in the program's own folder. The result
        // keeps that order, and LoadLibraryW takes the first file that loads.
        devicePaths.push_back(u"\\Windows\\" + deviceName);
        devicePaths.push_back(wince::HostToDevicePath(wince::ProgramHostFolder()) + u"\\" + deviceName);
    }
    std::vector<std::string> hosts;
    for (const auto& devicePath : devicePaths) {
        wince::HostPath mapped = wince::MapDevicePath(devicePath.c_str());
        if (!mapped.valid || !mapped.parentFound) continue;
        std::string path = mapped.path;
        size_t slash = path.rfind('/');
        std::string folder = path.substr(0, slash + 1);
        std::string file = path.substr(slash + 1);
        size_t dot = file.rfind('.');
        std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
        // "Foo.dll" is tried as "Foo.dll", "Foo.so" and "libFoo.so". A name without a dot is its
        // own stem.
        for (const std::string& name : {file, stem + ".so", "lib" + stem + ".so"}) {
            // Each spelling goes through the device path mapping again, and the path found there
            // is the one kept.
            wince::HostPath found = wince::MapDevicePath(wince::HostToDevicePath(folder + name).c_str());
            if (found.exists) hosts.push_back(found.path);
        }
    }
    return hosts;
}

}  // namespace

HMODULE LoadLibraryW(LPCWSTR name) {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    for (const std::string& path : Candidates(name)) {
        // RTLD_NOW makes a library with unresolved functions fail here, where the next candidate
        // can still be tried, and not at some later call. RTLD_LOCAL keeps its symbols out of the
        // lookups of libraries loaded afterwards.
        if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            // Loading the same library again yields the same handle, so its one entry is
            // overwritten; the loader does the counting.
            LoadedModules()[handle] = path;
            return reinterpret_cast<HMODULE>(handle);
        }
    }
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

FARPROC GetProcAddressW(HMODULE module, LPCWSTR procName) {
    auto it = LoadedModules().find(module);
    if (it == LoadedModules().end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // An ordinal in place of a name is no pointer to text, so it is refused before the conversion
    // would read it.
    if (!procName || IS_INTRESOURCE(procName)) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    void* symbol = dlsym(module, wince::Utf16ToUtf8(procName).c_str());
    if (!symbol) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module) {
    auto it = LoadedModules().find(module);
    if (it == LoadedModules().end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // dlopen counts references; the name is kept while any remain.
    std::string path = it->second;
    dlclose(module);
    // RTLD_NOLOAD yields a handle only if the library is still loaded, and that handle adds a
    // reference, which is given back at once. After two loads, the first free keeps the entry and
    // the second removes it.
    if (void* still = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
        dlclose(still);
    } else {
        LoadedModules().erase(module);
    }
    return TRUE;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR out, DWORD size) {
    std::string host;
    if (!module) {
        host = wince::ProgramHostPath();
    } else {
        auto it = LoadedModules().find(module);
        if (it == LoadedModules().end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return 0;
        }
        host = it->second;
    }
    std::u16string device = wince::HostToDevicePath(host);
    if (!out || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // One element is reserved for the terminator. With size 5 and a path of 8 characters, 4 are
    // copied and 5 is returned; a path that fits returns its length, which is below size.
    DWORD length = static_cast<DWORD>(std::min<size_t>(device.size(), size - 1));
    std::copy_n(device.begin(), length, out);
    out[length] = 0;
    if (length < device.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    SetLastError(ERROR_SUCCESS);
    return length;
}

UINT SetErrorMode(UINT mode) {
    UINT previous = ErrorMode();
    ErrorMode() = mode;
    return previous;
}
