// Device API: the local heap and the memory status.
#pragma once
#include "wince/api/types.h"

#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_ZEROINIT 0x0040
#define LMEM_MODIFY 0x0080
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)

// Blocks are addressed directly by their handle (as on the device), aligned
// for any type. LocalReAlloc moves a block only with LMEM_MOVEABLE and
// zero-fills growth with LMEM_ZEROINIT. Failures give NULL and
// ERROR_NOT_ENOUGH_MEMORY (or ERROR_INVALID_PARAMETER for a bad handle).
HLOCAL LocalAlloc(UINT flags, UINT bytes);
HLOCAL LocalReAlloc(HLOCAL block, UINT bytes, UINT flags);
// The usable size of a block; 0 for NULL.
UINT LocalSize(HLOCAL block);
// NULL on success, else the block.
HLOCAL LocalFree(HLOCAL block);
LPVOID LocalLock(HLOCAL block);
BOOL LocalUnlock(HLOCAL block);

struct MEMORYSTATUS {
    DWORD dwLength;
    DWORD dwMemoryLoad;  // percent of physical memory in use
    DWORD dwTotalPhys;   // bytes, at most 0xFFFFFFFF as on a 32-bit device
    DWORD dwAvailPhys;
    DWORD dwTotalPageFile;
    DWORD dwAvailPageFile;
    DWORD dwTotalVirtual;
    DWORD dwAvailVirtual;
};
typedef MEMORYSTATUS* LPMEMORYSTATUS;

void GlobalMemoryStatus(LPMEMORYSTATUS status);
