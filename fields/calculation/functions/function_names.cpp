/*
 * Maps function names to numbers by a linear search. The number is the table index that
 * builtin_functions.cpp switches on, so moving an entry would call a different function.
 */
#include "fields/calculation/functions/function_names.h"

#include "base/text/strings.h"

const char* const kFunctionNames[kFunctionCount + 1] = {
    "ABS",   "ASC",   "AT",    "CHR",   "DAY",   "DTON",  "IF",   "INT", "LEFT",   "LEN",    "LOWER",
    "LTRIM", "MONTH", "NTOD",  "RIGHT", "ROUND", "RTRIM", "SQRT", "STR", "STRING", "SUBSTR", "SUM",
    "TODAY", "TRIM",  "TRUNC", "UPPER", "USER",  "VAL",   "YEAR", "POW", nullptr};

int FindFunctionName(const char* name) {
    for (int i = 0; i < kFunctionCount; ++i) {
        if (StrCmpNoCase(kFunctionNames[i], name) == 0) return i;
    }
    return -1;
}
