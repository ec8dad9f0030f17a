// CreateProcessW over posix_spawn, and the platform version.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "wince/api/error.h"
#include "wince/api/process.h"
#include "wince/kernel/command_line.h"
#include "wince/kernel/device_path.h"
#include "wince/kernel/kernel_object.h"
#include "wince/kernel/open_file.h"
#include "wince/kernel/program_table.h"
#include "wince/kernel/utf8.h"

extern char** environ;

namespace {

// Started programs run on their own; their exit is collected without waiting.
std::vector<pid_t>& UnreapedChildren() {
    static std::vector<pid_t> children;
    return children;
}

// Called at the start of CreateProcessW, so children that ended since the last start do not stay
// behind as zombies.
void ReapChildren() {
    auto& children = UnreapedChildren();
    for (size_t i = 0; i < children.size();) {
        // Zero means the child is still running. A pid means its exit was collected just now, and
        // -1 that there is nothing to wait for; both take it off the list. The index stays after
        // an erase because the next child moves into its place.
        if (waitpid(children[i], nullptr, WNOHANG) != 0) {
            children.erase(children.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

// Keeps the pid of a started program for as long as its handle is open. A pid of 0 stands for a
// handle with no child to collect.
class Process : public wince::KernelObject {
public:
    explicit Process(pid_t pid) : KernelObject(wince::KernelKind::Process), pid_(pid) {}
    bool Close() override {
        // Closing neither waits for the program nor ends it: one still running moves to the list
        // for ReapChildren. The test for a positive pid matters because waitpid with 0 would
        // collect other children of the process group.
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) UnreapedChildren().push_back(pid_);
        return true;
    }

private:
    pid_t pid_;
};

bool IsExecutableFile(const std::string& path) {
    struct stat st;
    // Folders can pass the X_OK test too, so the path must also be a regular file.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// A device program path to an executable host file; a program built for this
// host may lack the device's ".exe".
bool ExecutableOf(const std::u16string& devicePath, std::string& host) {
    wince::HostPath mapped = wince::MapDevicePath(devicePath.c_str());
    if (mapped.exists && IsExecutableFile(mapped.path)) {
        host = mapped.path;
        return true;
    }
    size_t dot = devicePath.rfind(u'.');
    if (dot != std::u16string::npos && wince::EqualNoCase(devicePath.substr(dot), u".exe")) {
        // "\Windows\Calc.exe" is tried again as "\Windows\Calc". Each round shortens the name, so
        // the recursion ends.
        return ExecutableOf(devicePath.substr(0, dot), host);
    }
    return false;
}

// The program table is asked first, by file name alone, whatever folder the caller gave; an entry
// with an empty host path ends the search as not found. After that a rooted path is tried only as
// it stands, and other names in the current directory and then in \Windows.
bool ResolveProgram(const std::u16string& program, LPCWSTR currentDirectory, std::string& host) {
    size_t cut = program.find_last_of(u"\\/");
    std::u16string fileName = cut == std::u16string::npos ? program : program.substr(cut + 1);
    if (wince::FindDeviceProgram(fileName, host)) return !host.empty();
    if (!program.empty() && (program[0] == u'\\' || program[0] == u'/')) return ExecutableOf(program, host);
    if (currentDirectory && *currentDirectory &&
        ExecutableOf(std::u16string(currentDirectory) + u"\\" + program, host)) {
        return true;
    }
    return ExecutableOf(u"\\Windows\\" + program, host);
}

std::string HostArgument(const std::u16string& argument) {
    if (!argument.empty() && argument[0] == u'\\') {
        wince::HostPath mapped = wince::MapDevicePath(argument.c_str());
        // The path need not exist, so a program can be handed the name of a file it is to create.
        // Text that does not start with a backslash is passed on as it is, in UTF-8.
        if (mapped.valid) return mapped.path;
    }
    return wince::Utf16ToUtf8(argument.c_str());
}

}  // namespace

BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
                    DWORD, LPVOID, LPCWSTR currentDirectory, LPVOID, LPPROCESS_INFORMATION processInformation) {
    ReapChildren();
    if (processInformation) memset(processInformation, 0, sizeof *processInformation);
    std::u16string program = applicationName ? applicationName : u"";
    std::u16string argumentText = commandLine ? commandLine : u"";
    // The program must be named in applicationName; the command line is read for arguments only.
    if (program.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string host;
    if (!ResolveProgram(program, currentDirectory, host)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    std::vector<std::string> arguments{host};
    for (const auto& argument : wince::SplitArguments(argumentText)) arguments.push_back(HostArgument(argument));
    std::vector<char*> argv;
    // These pointers lead into the strings of arguments, so they are taken once that vector is
    // complete; adding to it later could leave them dangling.
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (currentDirectory && *currentDirectory) {
        wince::HostPath folder = wince::MapDevicePath(currentDirectory);
        // The change of folder happens in the child, and this process keeps its own. If the folder
        // does not exist, the child starts in this process's folder.
        if (folder.exists) posix_spawn_file_actions_addchdir_np(&actions, folder.path.c_str());
    }
    // What the program wrote so far is on disk before another program may read it.
    wince::FlushAllFiles();
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so that value is translated below and not
    // errno.
    int error = posix_spawn(&pid, host.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        wince::SetLastErrorFromErrno(error);
        return FALSE;
    }
    if (processInformation) {
        processInformation->hProcess = wince::AddKernelObject(std::make_unique<Process>(pid));
        // The caller gets a second handle to close, but with pid 0, so the child's exit is
        // collected through hProcess alone.
        processInformation->hThread = wince::AddKernelObject(std::make_unique<Process>(0));
        processInformation->dwProcessId = static_cast<DWORD>(pid);
        processInformation->dwThreadId = static_cast<DWORD>(pid);
    } else {
        // Without a handle no Close will follow, so the list takes the child at once.
        UnreapedChildren().push_back(pid);
    }
    return TRUE;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

// Uses the same search as CreateProcessW but starts nothing. A null or empty name gives false
// before the search.
BOOL QwkProgramInstalled(LPCWSTR applicationName, LPCWSTR currentDirectory) {
    std::string host;
    return applicationName && *applicationName && ResolveProgram(applicationName, currentDirectory, host);
}

BOOL GetVersionExW(LPOSVERSIONINFOW info) {
    if (!info || info->dwOSVersionInfoSize < sizeof(OSVERSIONINFOW)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    // The size field the caller filled in is kept, and bytes beyond the basic record are left
    // alone when the caller's is larger.
    memset(reinterpret_cast<BYTE*>(info) + sizeof(DWORD), 0, sizeof(OSVERSIONINFOW) - sizeof(DWORD));
    // The device this stand-in is: Windows CE 3.0.
    info->dwMajorVersion = 3;
    info->dwMinorVersion = 0;
    info->dwBuildNumber = 126;
    info->dwPlatformId = VER_PLATFORM_WIN32_CE;
    return TRUE;
}
