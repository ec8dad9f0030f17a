// Opening and checking the resource file, and finding a resource by type and
// number through the type table and the index of the type searched last.
#include "base/resources/resource_file.h"

#include <cstring>

#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "base/resources/resource_text_cache.h"

namespace {

constexpr int kTypeCount = 14;
constexpr uint32_t kHeaderSize = 92;
constexpr uint32_t kTypeTableSize = 8 * kTypeCount;
constexpr uint32_t kIndexEntrySize = 14;
// 14 x count must fit 16 bits.
constexpr int32_t kMaxIndexEntries = 4681;
constexpr uint32_t kVersionBufferSize = 10;

struct TypeEntry {
    int16_t count;
    uint32_t indexOffset;
};

// The open resource file as the reader knows it.
struct ResourceFile {
    char path[MAX_PATH + 4];
    TypeEntry types[kTypeCount];
    // The index of the type searched last.
    int loadedType;
    int indexLoaded;
    uint8_t* index;
    int32_t indexCount;
    // The file stays open from its check until another file is opened or the
    // caches are flushed: a run reads hundreds of texts that the cache does
    // not hold, and opening the file for each of them costs more than the read.
    FileStream* stream;
    int streamLent;  // a reader holds the stream between open and close
};

ResourceFile resourceFile;
// The variant in use: 0, 1 or 2 (2 = English interface).
int32_t languageVariant;
ResourceFileHooks resourceFileHooks;

// A reader still holding the stream closes it itself (it is no longer the
// held one).
void ReleaseHeldStream() {
    if (resourceFile.stream && !resourceFile.streamLent) FileClose(resourceFile.stream);
    resourceFile.stream = nullptr;
    resourceFile.streamLent = 0;
}

void DiscardLoadedIndex() {
    MemFree(resourceFile.index);
    resourceFile.index = nullptr;
    resourceFile.indexLoaded = 0;
    resourceFile.indexCount = 0;
}

const char* VariantExtension(int variant) {
    if (variant == 1) return ".nwr";
    if (variant == 2) return ".uwr";
    return ".dwr";
}

// Reads the index of type into memory unless it is the one loaded.
int LoadIndex(FileStream* stream, int type) {
    if (resourceFile.indexLoaded && resourceFile.loadedType == type) return 1;
    const int32_t count = resourceFile.types[type].count;
    if (count <= 0 || count > kMaxIndexEntries) return 0;
    uint8_t* entries = static_cast<uint8_t*>(MemAlloc(kIndexEntrySize * count));
    if (!entries) return 0;
    if (FileSeek(stream, static_cast<int32_t>(resourceFile.types[type].indexOffset), 0) != 0 ||
        FileRead(entries, kIndexEntrySize, count, stream) != count) {
        MemFree(entries);
        return 0;
    }
    DiscardLoadedIndex();
    resourceFile.index = entries;
    resourceFile.indexCount = count;
    resourceFile.loadedType = type;
    resourceFile.indexLoaded = 1;
    return 1;
}

// A version text read from a rejected file must not answer for the next one.
void ForgetCachedText(uint32_t number) {
    ResourceTextCache& cache = TheResourceTextCache();
    for (ResourceTextCacheEntry& e : cache.entries) {
        if (e.used == 1 && static_cast<uint32_t>(e.number) == number) {
            PoolFree(e.text);
            e = ResourceTextCacheEntry{0, 0, nullptr};
        }
    }
}

}  // namespace

void SetResourceFileHooks(const ResourceFileHooks& hooks) { resourceFileHooks = hooks; }

int OpenResourceFile(const char* programFolder, const char* baseName, int variant, const char* expectedVersion,
                     uint32_t versionId) {
    char fileName[MAX_PATH + 1];
    const size_t baseLength = std::strlen(baseName);
    if (baseLength + 4 > MAX_PATH) return 0;
    std::memcpy(fileName, baseName, baseLength);
    std::memcpy(fileName + baseLength, VariantExtension(variant), 5);
    if (resourceFileHooks.applyShortcutVariant) resourceFileHooks.applyShortcutVariant(variant);
    ReleaseHeldStream();
    if (!JoinPath(programFolder, resourceFile.path, fileName)) return 0;
    // From here on the path names this file: the type table and index of the
    // previous one must not be applied to it, whether or not it opens.
    DiscardLoadedIndex();
    std::memset(resourceFile.types, 0, sizeof resourceFile.types);

    FileStream* stream = OpenStream(resourceFile.path, "rb");
    if (!stream) return 0;
    // Held from here, so that the version text is read through it.
    resourceFile.stream = stream;
    int result = 0;
    uint8_t header[kHeaderSize];
    uint8_t table[kTypeTableSize];
    if (FileRead(header, 1, kHeaderSize, stream) == static_cast<int32_t>(kHeaderSize) &&
        std::memcmp(header + 82, "jklm", 4) == 0 &&
        FileSeek(stream, static_cast<int32_t>(GetU32LE(header + 88)), 0) == 0 &&
        FileRead(table, 1, kTypeTableSize, stream) == static_cast<int32_t>(kTypeTableSize)) {
        for (int t = 0; t < kTypeCount; ++t) {
            resourceFile.types[t].count = static_cast<int16_t>(GetU16LE(table + 8 * t + 2));
            resourceFile.types[t].indexOffset = GetU32LE(table + 8 * t + 4);
        }
        char version[kVersionBufferSize];
        LoadResString(nullptr, versionId, version, sizeof version);
        result = std::strcmp(version, expectedVersion) == 0 ? 1 : 0;
        if (!result) ForgetCachedText(versionId);
    }
    if (!result) ReleaseHeldStream();
    return result;
}

int OpenAnyResourceFile(const char* programFolder, const char* baseName, const char* expectedVersion,
                        uint32_t versionId) {
    int variant = languageVariant;
    if (variant < 0 || variant > 2) variant = 0;
    for (int tried = 0; tried < 3; ++tried) {
        if (OpenResourceFile(programFolder, baseName, variant, expectedVersion, versionId)) {
            languageVariant = variant;
            return 1;
        }
        variant = variant == 2 ? 0 : variant + 1;
    }
    return 0;
}

int32_t ResourceLanguageVariant() { return languageVariant; }
void SetResourceLanguageVariant(int32_t variant) { languageVariant = variant; }

void FlushResourceCaches() {
    DiscardLoadedIndex();
    ReleaseHeldStream();
    FreeStringCache();
}

FileStream* OpenResourceStream() {
    if (!resourceFile.stream) resourceFile.stream = OpenStream(resourceFile.path, "rb");
    if (!resourceFile.stream) return nullptr;
    // A reader called inside another gets a stream of its own, so that the
    // outer one keeps its position.
    if (resourceFile.streamLent) return OpenStream(resourceFile.path, "rb");
    resourceFile.streamLent = 1;
    return resourceFile.stream;
}

void CloseResourceStream(FileStream* stream) {
    if (stream && stream == resourceFile.stream) {
        resourceFile.streamLent = 0;
        return;
    }
    FileClose(stream);
}

int SeekResource(HINSTANCE, FileStream* stream, uint32_t number, int type) {
    if (!stream || type < 0 || type >= kTypeCount || number > 0xFFFF) return 0;
    if (!LoadIndex(stream, type)) return 0;
    for (int32_t i = 0; i < resourceFile.indexCount; ++i) {
        const uint8_t* entry = resourceFile.index + kIndexEntrySize * i;
        if (GetU16LE(entry + 8) == number) {
            return FileSeek(stream, static_cast<int32_t>(GetU32LE(entry + 10)), 0) == 0 ? 1 : 0;
        }
    }
    return 0;
}
