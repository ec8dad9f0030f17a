/*
 * Reads a memo's text into one buffer that the table owns and reuses. The first bytes at the
 * memo's block decide between the two layouts, not the table's version. ReadXbaseMemo depends on
 * the block size that XbaseOpen gets from ReadXbaseMemoBlockSize.
 */
#include <cstdlib>
#include <cstring>

#include "kits/xbase/xbase_table.h"

namespace {

constexpr uint32_t kDefaultBlockSize = 512;
constexpr uint8_t kMemoEnd = 0x1A;
// dBASE IV memo blocks start with this mark and the length of the memo.
constexpr uint8_t kBlockMark[4] = {0xFF, 0xFF, 0x08, 0x00};
constexpr uint32_t kBlockHeader = 8;
// A memo is read no further than this: the file may claim anything.
constexpr uint32_t kMaxMemo = 16u << 20;

// The buffer never shrinks, and growing may move it, which ends earlier memo pointers. When
// realloc fails, the old buffer stays with the table.
bool Reserve(XbaseTable* table, uint32_t size) {
    if (size <= table->memoCapacity) return true;
    auto* grown = static_cast<char*>(realloc(table->memoText, size));
    if (!grown) return false;
    table->memoText = grown;
    table->memoCapacity = size;
    return true;
}

}  // namespace

uint32_t ReadXbaseMemoBlockSize(const XbaseIo* memo, uint8_t version) {
    uint8_t header[24];
    // Only dBASE IV memo files (version bit 3) give their block size.
    if (!(version & 0x08) || memo->readAt(memo->file, 0, header, sizeof header) != sizeof header)
        return kDefaultBlockSize;
    // Low byte first: the bytes 0x00, 0x02 give 512.
    uint32_t size = header[20] | header[21] << 8;
    return size >= 64 ? size : kDefaultBlockSize;
}

const char* ReadXbaseMemo(XbaseTable* table, uint32_t block, uint32_t* length) {
    *length = 0;
    // Multiplied in 64 bits, because the product can exceed the 32-bit offsets that readAt takes.
    // Block 10 of 512 bytes starts at 5120.
    uint64_t start = static_cast<uint64_t>(block) * table->memoBlockSize;
    if (start > 0xFFFFFFFFu) return nullptr;
    auto offset = static_cast<uint32_t>(start);
    uint8_t head[kBlockHeader];
    int32_t got = table->memo.readAt(table->memo.file, offset, head, kBlockHeader);
    if (got <= 0) return nullptr;
    if (got == static_cast<int32_t>(kBlockHeader) && memcmp(head, kBlockMark, 4) == 0) {
        // The stored length includes these 8 header bytes: 13 means 5 bytes of text.
        uint32_t stored = head[4] | head[5] << 8 | head[6] << 16 | static_cast<uint32_t>(head[7]) << 24;
        if (stored <= kBlockHeader) return nullptr;
        uint32_t size = stored - kBlockHeader;
        if (size > kMaxMemo || !Reserve(table, size + 1)) return nullptr;
        got = table->memo.readAt(table->memo.file, offset + kBlockHeader, table->memoText, size);
        if (got <= 0) return nullptr;
        // A file that ends early shortens the memo to the bytes read.
        size = static_cast<uint32_t>(got);
        table->memoText[size] = 0;
        *length = size;
        return size ? table->memoText : nullptr;
    }
    // dBASE III: the text runs to its end mark, block after block.
    uint32_t size = 0;
    for (;;) {
        // Stops at the size limit, or when the next offset would wrap past 32 bits.
        if (size >= kMaxMemo || offset + size < offset) break;
        if (!Reserve(table, size + kDefaultBlockSize + 1)) return nullptr;
        got = table->memo.readAt(table->memo.file, offset + size, table->memoText + size, kDefaultBlockSize);
        if (got <= 0) break;
        auto* end = static_cast<char*>(memchr(table->memoText + size, kMemoEnd, static_cast<uint32_t>(got)));
        if (end) {
            size = static_cast<uint32_t>(end - table->memoText);
            break;
        }
        size += static_cast<uint32_t>(got);
    }
    // The first pass of the loop has reserved the buffer, with one byte to spare for this
    // terminator, even when nothing was read.
    table->memoText[size] = 0;
    *length = size;
    return size ? table->memoText : nullptr;
}
