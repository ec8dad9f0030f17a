// The main routine: window classes, settings, the main frame, the documents
// of the command line, the message loop, and the end of the program.
#pragma once
#include "wince/api/types.h"

// -1 when a control class cannot be registered (nothing shown yet); else the
// process exit code after shut-down (0, or 1 when settings could not be written).
int AppMain(HINSTANCE instance, HINSTANCE previousInstance, char* commandLine, int showState);
// Registers the control window classes in order; 1, or 0 at the first failure.
int RegisterControlClasses();
// The frame title (text 1076 or the FrameTitle setting).
const char* FrameTitle();
// The program folder (ends in a backslash).
const char* ProgramFolder();
// Copies the program folder into target (262 bytes).
void CopyProgramFolder(char* target);
// The arguments of the command line the program started with, for a test.
int OpenCommandLineRequest(char** arguments, int forwarded);
