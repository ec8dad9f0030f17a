/*
 * Fills a buffer with random bytes from the host's getrandom, calling it again until the whole
 * length is there, because one call may return fewer bytes.
 */
#include "wince/api/random.h"

#include <sys/random.h>

#include <cerrno>

#include "wince/api/error.h"

BOOL CeGenRandom(DWORD length, BYTE* buffer) {
    // A null buffer is accepted when the length is zero.
    if (!buffer && length) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (DWORD done = 0; done < length;) {
        const ssize_t got = getrandom(buffer + done, length - done, 0);
        if (got < 0) {
            // A signal interrupted the call before it gave any bytes, so it is simply repeated.
            if (errno == EINTR) continue;
            SetLastError(ERROR_GEN_FAILURE);
            return FALSE;
        }
        done += static_cast<DWORD>(got);
    }
    return TRUE;
}
