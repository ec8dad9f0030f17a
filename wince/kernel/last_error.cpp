#include "wince/api/error.h"

namespace {
// The program has one user-interface thread; thread_local keeps helpers of
// the device (display thread, if any) from disturbing its code.
thread_local DWORD last_error = ERROR_SUCCESS;
}  // namespace

DWORD GetLastError() { return last_error; }
void SetLastError(DWORD code) { last_error = code; }
