// Texts by number through the cache of the last 64 texts, with the two-part
// texts "main|alternative".
#include <cstring>

#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "base/memory/pool.h"
#include "base/resources/resource_file.h"
#include "base/resources/resource_text_cache.h"

namespace {

constexpr uint32_t kMaxTextLength = 65279;

ResourceTextCache textCache;

// Reads text number from the file into a new block of the cache's pool.
char* ReadText(uint32_t number) {
    FileStream* stream = OpenResourceStream();
    if (!stream) return nullptr;
    char* text = nullptr;
    uint8_t length[2];
    if (SeekResource(nullptr, stream, number, kResText) && FileRead(length, 1, 2, stream) == 2) {
        const uint32_t n = GetU16LE(length);
        if (n <= kMaxTextLength) {
            text = static_cast<char*>(PoolAlloc(textCache.pool, n + 1));
            if (text && n > 0 && FileRead(text, 1, static_cast<int32_t>(n), stream) != static_cast<int32_t>(n)) {
                PoolFree(text);
                text = nullptr;
            }
        }
    }
    // Reached after a failed seek or read too; a stream not given back would stay marked as lent,
    // and later readers would each open another.
    CloseResourceStream(stream);
    return text;
}

// Needs the pool to exist already. The text stays owned by the cache and is freed when its slot is
// reused, so callers copy from it at once.
const char* CachedText(uint32_t number) {
    for (const ResourceTextCacheEntry& e : textCache.entries) {
        if (e.used == 1 && static_cast<uint32_t>(e.number) == number && e.text) return e.text;
    }
    char* text = ReadText(number);
    if (!text) return nullptr;
    // Slots are reused in reading order, 63 being followed by 0; a hit does not renew an entry.
    // Reading comes before freeing, so a failed read leaves the cache as it was.
    ResourceTextCacheEntry& slot = textCache.entries[textCache.nextReplace];
    PoolFree(slot.text);
    slot = ResourceTextCacheEntry{1, static_cast<int32_t>(number), text};
    textCache.nextReplace = (textCache.nextReplace + 1) % kResourceTextCacheEntries;
    return text;
}

}  // namespace

ResourceTextCache& TheResourceTextCache() { return textCache; }

void FreeStringCache() {
    if (!textCache.pool) return;
    FreePool(textCache.pool);
    textCache.pool = nullptr;
    // The texts went with the pool, so entries left in place would point to freed memory.
    for (ResourceTextCacheEntry& e : textCache.entries) e = ResourceTextCacheEntry{0, 0, nullptr};
}

int32_t LoadResStringEx(HINSTANCE, uint32_t number, char* buffer, uint32_t size, int alternative) {
    if (buffer && size > 0) std::memset(buffer, 0, size);
    if (!textCache.pool) {
        textCache.pool = CreatePool(1, 1, 8192, 0);
        if (!textCache.pool) return 0;
    }
    const char* text = CachedText(number);
    if (!text) return 0;
    // Split at the only bar when something follows it.
    const char* part = text;
    size_t length = std::strlen(text);
    const char* bar = std::strchr(text, '|');
    // "Open|Close" gives "Open" (4) or, as the alternative, "Close" (5); "a|b|c" and "a|" come
    // back whole for both.
    if (bar && bar[1] != '\0' && !std::strchr(bar + 1, '|')) {
        if (alternative) {
            part = bar + 1;
            length = std::strlen(part);
        } else {
            length = static_cast<size_t>(bar - text);
        }
    }
    // The terminator comes from the zero fill above: "Open" into 4 bytes copies "Ope" and returns
    // 4, so a result of size or more means the text was cut.
    if (buffer && size > 0) std::memcpy(buffer, part, length < size - 1 ? length : size - 1);
    return static_cast<int32_t>(length);
}

int32_t LoadResString(HINSTANCE module, uint32_t number, char* buffer, uint32_t size) {
    return LoadResStringEx(module, number, buffer, size, 0);
}
