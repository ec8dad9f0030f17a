// The thirty built-in functions of formulas. Each gets its arguments as
// separate texts (numbers in free format), so that no byte of a text can
// split or join them.
#pragma once
#include "fields/calculation/engine/calc_value.h"

constexpr int kMostCalcArguments = 8;

struct CalcArguments {
    int count;
    char texts[kMostCalcArguments][kCalcTextLimit + 1];
};

// 1 with the value set, or 0 after SetCalcError (4 for an unknown name).
int CallBuiltinFunction(CalcValue* value, const char* name, const CalcArguments* arguments);
