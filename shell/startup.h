// The program's entry: one copy at a time (a second start hands its command
// line to the first), the facts needed before any window, then the main routine.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

constexpr UINT_PTR kForwardedCommandLine = 1131;
// What a running copy answers a command line handed to it with (0: it took none).
constexpr int kForwardedOpened = 1;       // it opened what the line names
constexpr int kForwardedPrinted = 2;      // and the file the line asked to print is printed
constexpr int kForwardedPrintFailed = 3;  // that print was not written
constexpr char kFrameClassName[] = "QWK16MdiFrame";

// Returns the process exit code: 0 when a running copy took over (1 when it
// could not, or the print it was handed failed) or no resource file opened,
// -1 when memory is short, else the main routine's.
int AppStartup(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showState);
// The device's plain message box with 8-bit texts; the button pressed.
int ShowStartupMessage(HWND owner, const char* text, const char* caption, UINT type);
void SplitProgramPath(HINSTANCE instance, char* folderOut, char* nameOut);

// The interface language variant the next start opens.
void RememberLanguageVariant(int32_t variant);

// The picture cache's ceiling in bytes: an eighth of the memory, exactly
// 4 MB while more than 4 MB are free, never below 512 KB.
uint32_t ComputeMemoryBudget(uint32_t totalPhysical, uint32_t availablePhysical);
// Releases the three icons of the cursor indicator loaded at start-up.
void DestroyStartupIcons();
// The profile name of a leading /U option (at most 48 characters, cut at the
// first blank) into name (49 bytes); nothing for another command line.
void TakeProfileOption(const char* commandLine, char* name);
// The interface language: the stored "Language" value, else the variant of
// the user's locale (German 0, English 2), which is then stored.
int32_t ChooseLanguageVariant();
