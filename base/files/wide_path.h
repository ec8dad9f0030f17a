// A program path as the device call takes it: absolute (a relative path is
// taken from the current folder) and in UTF-16.
#pragma once
#include "wince/api/types.h"

constexpr int kWidePathSize = 2048;

// 1 when converted; 0 for a NULL or empty path.
int ToWidePath(const char* path, WCHAR* out);
// The path as the user finds the file outside the device ("\My Documents\a"
// may be "\home\anna\Documents\a"); the path itself when it stands for no
// host file. out holds size bytes.
void ShownPathOf(const char* path, char* out, int size);
