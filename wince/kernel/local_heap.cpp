// The device's local heap over the C heap. Every block carries a header with
// its size, so LocalSize and LocalReAlloc need only the block's address.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <malloc.h>
#include <sys/mman.h>

#include "wince/api/error.h"
#include "wince/api/memory.h"
#include "wince/api/memory_testing.h"

namespace {

constexpr uint64_t kBlockMagic = 0x4B4C4F43414C4845ull;

// 16 bytes, so that the address handed out keeps malloc's alignment.
struct BlockHeader {
    uint32_t size;      // bytes the owner asked for
    uint32_t capacity;  // bytes behind the header
    uint64_t magic;
};
static_assert(sizeof(BlockHeader) == 16);

std::atomic<size_t> bytes_in_use{0};
std::atomic<size_t> heap_limit{SIZE_MAX};

BlockHeader* HeaderOf(HLOCAL block) {
    if (block == nullptr) return nullptr;
    auto* header = static_cast<BlockHeader*>(block) - 1;
    return header->magic == kBlockMagic ? header : nullptr;
}

// Whether the heap may hand out growth more bytes.
bool HeapAllows(size_t growth) {
    const size_t used = bytes_in_use.load();
    const size_t limit = heap_limit.load();
    return used <= limit && growth <= limit - used;
}

// A process's local heap keeps the memory it freed for its next requests, as
// the device's does: handing it back to the host at every free of a large
// document (a trim of the heap's top) costs a page-table flush each time and
// fresh pages at the next load.
constexpr int kHeapTrimThreshold = 256 << 20;
[[maybe_unused]] const bool heapKeepsFreedMemory = mallopt(M_TRIM_THRESHOLD, kHeapTrimThreshold) == 1;

// Blocks this large (whole pictures, large documents' texts) come from fresh
// pages of the host, not from the heap's kept memory. Asking for large pages
// before they are first touched makes the faults of filling them a few hundred
// instead of one a 4 KB page.
constexpr size_t kLargePageBlock = size_t{8} << 20;
constexpr uintptr_t kLargePage = uintptr_t{2} << 20;

void AdviseLargePages(void* memory, size_t total) {
    const auto start = reinterpret_cast<uintptr_t>(memory);
    const uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t end = (start + total) & ~(kLargePage - 1);
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

HLOCAL Refuse(DWORD error) {
    SetLastError(error);
    return nullptr;
}

}  // namespace

void SetLocalHeapLimit(size_t limit) { heap_limit = limit; }

size_t GetLocalHeapBytesInUse() { return bytes_in_use; }

HLOCAL LocalAlloc(UINT flags, UINT bytes) {
    if (!HeapAllows(bytes)) return Refuse(ERROR_NOT_ENOUGH_MEMORY);
    const size_t total = sizeof(BlockHeader) + size_t{bytes};
    void* memory = (flags & LMEM_ZEROINIT) ? std::calloc(1, total) : std::malloc(total);
    if (memory == nullptr) return Refuse(ERROR_NOT_ENOUGH_MEMORY);
    if (total >= kLargePageBlock) AdviseLargePages(memory, total);
    auto* header = static_cast<BlockHeader*>(memory);
    *header = {bytes, bytes, kBlockMagic};
    bytes_in_use += bytes;
    return header + 1;
}

HLOCAL LocalReAlloc(HLOCAL block, UINT bytes, UINT flags) {
    BlockHeader* header = HeaderOf(block);
    if (header == nullptr) return Refuse(ERROR_INVALID_HANDLE);
    if (flags & LMEM_MODIFY) return block;
    const uint32_t old_size = header->size;
    if (bytes > old_size && !HeapAllows(bytes - old_size)) return Refuse(ERROR_NOT_ENOUGH_MEMORY);
    if (bytes > header->capacity) {
        if (!(flags & LMEM_MOVEABLE)) return Refuse(ERROR_NOT_ENOUGH_MEMORY);
        void* moved = std::realloc(header, sizeof(BlockHeader) + size_t{bytes});
        if (moved == nullptr) return Refuse(ERROR_NOT_ENOUGH_MEMORY);
        header = static_cast<BlockHeader*>(moved);
        header->capacity = bytes;
    }
    if (bytes > old_size && (flags & LMEM_ZEROINIT)) {
        std::memset(reinterpret_cast<char*>(header + 1) + old_size, 0, bytes - old_size);
    }
    header->size = bytes;
    bytes_in_use += bytes;
    bytes_in_use -= old_size;
    return header + 1;
}

UINT LocalSize(HLOCAL block) {
    BlockHeader* header = HeaderOf(block);
    if (header == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return header->size;
}

HLOCAL LocalFree(HLOCAL block) {
    if (block == nullptr) return nullptr;
    BlockHeader* header = HeaderOf(block);
    if (header == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return block;
    }
    bytes_in_use -= header->size;
    header->magic = 0;
    std::free(header);
    return nullptr;
}

LPVOID LocalLock(HLOCAL block) {
    if (HeaderOf(block) == nullptr) return Refuse(ERROR_INVALID_HANDLE);
    return block;
}

BOOL LocalUnlock(HLOCAL block) {
    SetLastError(HeaderOf(block) == nullptr ? ERROR_INVALID_HANDLE : NO_ERROR);
    return FALSE;
}

// GCC says it builds for AddressSanitizer by a macro, clang by a feature.
#if defined(__has_feature)
#define QWK_HAS_FEATURE(feature) __has_feature(feature)
#else
#define QWK_HAS_FEATURE(feature) 0
#endif
#if defined(__SANITIZE_ADDRESS__) || QWK_HAS_FEATURE(address_sanitizer)
// Leaks of the libraries under us, which the sanitizer builds must not count
// against us; kept beside the heap, which every program and test links.
// fontconfig loses a few bytes while parsing its configuration once per
// process, libhyphen some of the German patterns' strings each time they are
// freed, and glibc a few bytes of every locale it loads from LOCPATH.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libhyphen.so\nleak:__argz_add_sep\n";
}
#endif
