// GlobalMemoryStatus from the host's /proc/meminfo, in the 32-bit fields of
// the device's record.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "wince/api/memory.h"
#include "wince/api/memory_testing.h"

namespace {

// The address space a process of the device saw: 2 GB less 128 KB.
constexpr uint64_t kTotalVirtual = 0x7FFE0000ull;

// All fields are bytes. They start at zero, so a line missing from the host's file leaves its
// field at 0.
struct MemInfo {
    uint64_t total = 0, available = 0, swap_total = 0, swap_free = 0;
};

// Values of /proc/meminfo in bytes; false when it cannot be read.
bool ReadMemInfo(MemInfo* info) {
    std::FILE* file = std::fopen("/proc/meminfo", "r");
    if (file == nullptr) return false;
    char line[128];
    uint64_t free_bytes = 0;
    bool have_available = false;
    while (std::fgets(line, sizeof line, file) != nullptr) {
        char name[64];
        unsigned long long kb = 0;
        // The name ends at the colon and is cut to 63 characters, which leaves room for the
        // terminator. A line with no number after the colon is skipped. "MemTotal: 2048 kB" gives
        // 2048, stored as 2097152 bytes.
        if (std::sscanf(line, "%63[^:]: %llu", name, &kb) != 2) continue;
        const uint64_t bytes = uint64_t{kb} * 1024;
        if (std::strcmp(name, "MemTotal") == 0)
            info->total = bytes;
        else if (std::strcmp(name, "MemFree") == 0)
            free_bytes = bytes;
        else if (std::strcmp(name, "MemAvailable") == 0) {
            info->available = bytes;
            have_available = true;
        } else if (std::strcmp(name, "SwapTotal") == 0)
            info->swap_total = bytes;
        else if (std::strcmp(name, "SwapFree") == 0)
            info->swap_free = bytes;
    }
    std::fclose(file);
    // Older kernels have no MemAvailable line, so MemFree stands in. This waits until the loop is
    // done, so the order of the lines does not matter.
    if (!have_available) info->available = free_bytes;
    // A total of zero counts as a failed read and sends the caller to sysconf.
    return info->total != 0;
}

// Saturates where a plain cast would wrap: 6 GB would come out as 2 GB, but gives 0xFFFFFFFF here.
DWORD Clamp(uint64_t value) { return value > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<DWORD>(value); }

}  // namespace

void GlobalMemoryStatus(LPMEMORYSTATUS status) {
    if (status == nullptr) return;
    MemInfo info;
    if (!ReadMemInfo(&info)) {
        const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
        info.total = static_cast<uint64_t>(sysconf(_SC_PHYS_PAGES)) * page;
        info.available = static_cast<uint64_t>(sysconf(_SC_AVPHYS_PAGES)) * page;
    }
    // Both values are unsigned, so a larger available figure would make the subtraction below
    // wrap.
    if (info.available > info.total) info.available = info.total;
    const uint64_t heap = GetLocalHeapBytesInUse();
    status->dwLength = sizeof(MEMORYSTATUS);
    // Worked out from the 64-bit values before clamping: 8 GB in total with 2 GB available gives 6
    // * 100 / 8 = 75.
    status->dwMemoryLoad = info.total == 0 ? 0 : static_cast<DWORD>((info.total - info.available) * 100 / info.total);
    status->dwTotalPhys = Clamp(info.total);
    status->dwAvailPhys = Clamp(info.available);
    status->dwTotalPageFile = Clamp(info.swap_total);
    status->dwAvailPageFile = Clamp(info.swap_free);
    status->dwTotalVirtual = static_cast<DWORD>(kTotalVirtual);
    status->dwAvailVirtual = static_cast<DWORD>(heap >= kTotalVirtual ? 0 : kTotalVirtual - heap);
}
