/*
 * Builds parallel arrays of ids, sizes and names for a printer's papers by joining three lists on
 * the paper id. GetPaperList gathers the lists, keeps the ids that have both a name and a readable
 * size, and then either hands each array to the caller or frees it. The source lists are released
 * before the result is decided, so success and failure share that cleanup.
 */
#include "base/system/paper_lists.h"

#include <cstdio>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/system/printer_list.h"
#include "base/text/strings.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kPrinterPaperIds = 2;

// The text of a block entry by paper id (entry 1 is id 1), NULL when empty or missing.
const char* EntryById(void* block, int32_t count, uint16_t id) {
    // Id 1 sits at index 0, so id 0 must be refused before the subtraction. With count 5, id 5
    // reads index 4 and id 6 gives NULL.
    if (block == nullptr || id == 0 || id > count) return nullptr;
    const char* text = static_cast<char**>(block)[id - 1];
    return text != nullptr && text[0] != 0 ? text : nullptr;
}

// Passes ownership of the block to the caller, or frees it when the caller gave no place for it.
template <typename T>
void HandOut(T** out, T* block) {
    if (out != nullptr)
        *out = block;
    else
        MemFree(block);
}

}  // namespace

int GetPaperList(const char* printer, uint16_t** idsOut, PaperSize** sizesOut, char** namesOut, int* customOut) {
    if (customOut != nullptr) *customOut = 0;
    // One resource file serves every module: no instance is needed to name it.
    HINSTANCE module = nullptr;
    // The printer's own paper ids when it names them (names and sizes then
    // still come from the resource file), else the built-in list.
    int printerCount = 0, entrySize = 0;
    auto* printerIds =
        static_cast<uint16_t*>(GetPrinterPaperList(printer, kPrinterPaperIds, &printerCount, &entrySize));
    // Only two-byte entries can be read as ids; a count of 0 makes the resource list take over.
    if (entrySize != sizeof(uint16_t)) printerCount = 0;
    int32_t idCount = 0, nameCount = 0, sizeCount = 0;
    void* idBlock = printerCount > 0 ? nullptr : LoadResBlock(module, kListPaperIds, &idCount);
    if (printerCount > 0) idCount = printerCount;
    void* nameBlock = LoadResBlock(module, kListPaperNames, &nameCount);
    void* sizeBlock = LoadResBlock(module, kListPaperSizes, &sizeCount);
    // The extra element keeps the three requests above zero bytes when idCount is 0.
    auto* ids = static_cast<uint16_t*>(MemAlloc(static_cast<uint32_t>(idCount + 1) * sizeof(uint16_t)));
    auto* sizes = static_cast<PaperSize*>(MemAlloc(static_cast<uint32_t>(idCount + 1) * sizeof(PaperSize)));
    auto* names = static_cast<char*>(MemAlloc(static_cast<uint32_t>(idCount + 1) * kPaperNameSize));
    int papers = 0;
    int custom = 0;
    bool ok = (idBlock != nullptr || printerCount > 0) && nameBlock != nullptr && sizeBlock != nullptr && ids &&
              sizes && names;
    for (int32_t k = 0; ok && k < idCount; ++k) {
        unsigned value = printerCount > 0 ? printerIds[k] : 0;
        // A larger number would wrap in the cast below: 65537 would become id 1.
        if (printerCount == 0 && (sscanf(static_cast<char**>(idBlock)[k], "%u", &value) != 1 || value > 0xFFFF))
            continue;
        uint16_t id = static_cast<uint16_t>(value);
        // This id only sets the flag and takes no array entry, so a list holding nothing else
        // still ends as a failure with customOut 0.
        if (id == kPaperUserDefined) {
            custom = 1;
            continue;
        }
        const char* name = EntryById(nameBlock, nameCount, id);
        const char* size = EntryById(sizeBlock, sizeCount, id);
        PaperSize paper{};
        // "[2100 x 2970]" gives 210 by 297 mm. A skipped id leaves papers unchanged, so index n
        // means the same paper in all three arrays.
        if (name == nullptr || size == nullptr || sscanf(size, "[%d x %d]", &paper.width, &paper.height) != 2) continue;
        ids[papers] = id;
        sizes[papers] = paper;
        StrCopyN(names + papers * kPaperNameSize, name, kPaperNameSize - 1);
        ++papers;
    }
    MemFree(printerIds);
    MemFree(idBlock);
    MemFree(nameBlock);
    MemFree(sizeBlock);
    if (!ok || papers == 0) {
        MemFree(ids);
        MemFree(sizes);
        MemFree(names);
        return 0;
    }
    HandOut(idsOut, ids);
    HandOut(sizesOut, sizes);
    HandOut(namesOut, names);
    if (customOut != nullptr) *customOut = custom;
    return papers;
}
