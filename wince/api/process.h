// Device API: starting programs and the platform version. A program is started
// with an argument vector, never through a shell: the argument text is split
// as the device's programs split their command line (blanks, double quotes).
#pragma once
#include "wince/api/file.h"
#include "wince/api/types.h"

struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};
typedef PROCESS_INFORMATION* LPPROCESS_INFORMATION;

// As on the device, the program (applicationName) and its arguments
// (commandLine, without the program's name) come separately; the program
// must be given. A bare program
// name is looked for in currentDirectory (when given), then in \Windows. The
// device's own programs (help viewer, browser, calculator) are the host's
// programs of the same purpose. Arguments that are device paths ("\...")
// reach the program as host paths.
BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, LPSECURITY_ATTRIBUTES processSecurity,
                    LPSECURITY_ATTRIBUTES threadSecurity, BOOL inheritHandles, DWORD creationFlags, LPVOID environment,
                    LPCWSTR currentDirectory, LPVOID startupInfo, LPPROCESS_INFORMATION processInformation);

DWORD GetCurrentProcessId();

// TRUE when CreateProcessW would find the program, given as there: one of
// the device's own programs whose host stand-in is installed, or an
// executable file. Nothing is started.
BOOL QwkProgramInstalled(LPCWSTR applicationName, LPCWSTR currentDirectory);

#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2
#define VER_PLATFORM_WIN32_CE 3

struct OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    WCHAR szCSDVersion[128];
};
typedef OSVERSIONINFOW* LPOSVERSIONINFOW;

// The record's size field must hold sizeof(OSVERSIONINFOW) (276 bytes).
BOOL GetVersionExW(LPOSVERSIONINFOW info);
