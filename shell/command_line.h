// The program's command line: split into arguments in place, and made
// absolute before it is handed to a running copy (whose current folder is
// another).
#pragma once
#include <cstdint>

constexpr int kMaxCommandLineArguments = 64;

// Splits text in place at blanks outside double quotes (the quotes stay in
// the arguments); at most 64 arguments, the rest ignored. A MemAlloc block of
// 65 pointers ending in NULL, or NULL when memory is short.
char** SplitCommandLine(char* text);
void FreeCommandLine(char** arguments);

// The command line for a running copy: every document made a full path from
// the current folder and quoted, the options as they were. NULL when memory
// is short; free with MemFree.
char* MakeForwardedCommandLine(const char* commandLine);
