// Device API: starting the program. The host's arguments become the device
// command line the program's entry receives, as the device's shell would
// pass it: names of host files become absolute device paths (quoted when
// they hold blanks), options ("/P", "-n") stay as they are.
#pragma once
#include <string>

#include "wince/api/types.h"

typedef int (*QWK_PROGRAM_ENTRY)(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showState);

// Calls entry with the program's instance, no previous instance, the command
// line and SW_SHOW; returns its result as the process exit code.
int QwkRunProgram(int argc, char** argv, QWK_PROGRAM_ENTRY entry);
// The device command line for host arguments (argv[0] not included).
std::u16string QwkDeviceCommandLine(int argc, char** argv);
