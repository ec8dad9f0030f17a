// The names of the built-in functions, in the order the formula dialog lists them.
#pragma once

constexpr int kFunctionCount = 30;

// The names, ended by NULL.
extern const char* const kFunctionNames[kFunctionCount + 1];
// The function's number, letter case aside; -1 for no function.
int FindFunctionName(const char* name);
