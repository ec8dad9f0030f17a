// Starting other programs. Programs always receive an argument vector; no
// shell ever sees a command line.
#pragma once

// Results: at least 32 when the program was started, 0 when not.
constexpr int kProcessStarted = 32;

// The text before the first blank names the program, the rest are its
// arguments (blanks separate them, double quotes group). A bare program name
// is looked for in the current folder.
int StartProcess(const char* commandLine, int showMode);
// The program named whole (it may hold blanks) with its argument text.
int StartProgram(const char* program, const char* arguments);
// Each argument reaches the program as one argument, whatever it contains
// (blanks, quotes, a URL from a document).
int StartProgramWithArguments(const char* program, const char* const* arguments, int count);
// 1 when StartProgram would find the program (nothing is started), else 0.
int ProgramInstalled(const char* program);
