// The resource file of a language variant, damaged: opening checks it, and
// texts, text lists, data blocks and the resources that readers position on
// by type (field tables, dialog templates, menus, strips) are found or
// reported missing without reading outside the file or their buffers.
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/files/file_stream.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "fuzz/support/fuzz_support.h"
#include "resources/resource_ids.h"

namespace {

// Numbers the seeds hold and a few around them.
constexpr uint32_t kNumbers[] = {1, 2, 7, 100, 101, 102, 103, 104, 105, 200, 1000, 1064, 1077, 16323, 18306, 18393};
constexpr int kTypes[] = {kResFieldTable, kResBlock, kResDialog, kResMenu, kResText, kResStrip, 0, 13};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzScratch& scratch = FuzzScratch::Get();
    scratch.write("fuzz.uwr", data, size);
    FlushResourceCaches();
    // The version text need not match: a file that fails the check still
    // has its texts read once.
    OpenResourceFile((scratch.device() + "\\").c_str(), "fuzz", 2, "335", kTextVersion);

    for (uint32_t number : kNumbers) {
        for (uint32_t room : {1u, 5u, 300u}) {
            std::vector<char> text(room);
            const int32_t length = LoadResStringEx(nullptr, number, text.data(), room, 0);
            FUZZ_CHECK(length >= 0 && std::memchr(text.data(), 0, room) != nullptr, "text %u unterminated", number);
            LoadResStringEx(nullptr, number, text.data(), room, 1);
        }
        int32_t count = 0;
        if (void* block = LoadResBlock(nullptr, number, &count)) {
            // Every item pointer lies inside the block.
            char** items = static_cast<char**>(block);
            const uintptr_t begin = reinterpret_cast<uintptr_t>(block), end = begin + MemSize(block);
            for (int32_t i = 0; i < count; ++i) {
                const uintptr_t item = reinterpret_cast<uintptr_t>(items[i]);
                FUZZ_CHECK(item >= begin && item <= end, "list %u item %d outside its block", number, i);
            }
            MemFree(block);
        }
    }
    if (FileStream* stream = OpenResourceStream()) {
        for (int type : kTypes) {
            for (uint32_t number : kNumbers) {
                if (SeekResource(nullptr, stream, number, type)) {
                    uint8_t head[64];
                    FileRead(head, 1, sizeof head, stream);
                }
            }
        }
        CloseResourceStream(stream);
    }
    FlushResourceCaches();
    return 0;
}
