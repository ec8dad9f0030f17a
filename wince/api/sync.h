// Device API: named mutexes. A named mutex is shared by all processes of this
// user; creating one that exists already gives its handle and sets
// ERROR_ALREADY_EXISTS. It lives until its last handle is closed (or its
// process ends).
#pragma once
#include "wince/api/file.h"
#include "wince/api/types.h"

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES security, BOOL initialOwner, LPCWSTR name);
