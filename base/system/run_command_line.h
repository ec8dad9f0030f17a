// Starting a program given as one command line (user tools, companions).
#pragma once
#include "wince/api/types.h"

// The program is the quoted text at the start, or else the text up to the
// first blank after its first '.'; it starts from its own folder. Returns 32
// when started, else 0 (the caller tells the user, kTextCannotStartProgram).
int RunCommandLine(HINSTANCE ignored, const char* commandLine);
