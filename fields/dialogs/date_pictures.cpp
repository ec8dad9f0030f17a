/*
 * Loads a text list that holds preview buffers and pictures side by side, and formats dates and
 * times into the former from the latter. Loading comes first, because it measures the buffers that
 * bound every later write; formatting then overwrites the texts in place, and FreePictureBlock
 * releases both allocations.
 */
#include "fields/dialogs/date_pictures.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "fields/field_results.h"
#include "language/language.h"

int LoadPictureBlock(int listId, PictureBlock* block) {
    *block = PictureBlock{};
    int32_t count = 0;
    auto** texts = static_cast<char**>(LoadResBlock(nullptr, static_cast<uint32_t>(listId), &count));
    // Without at least one picture and its buffers the list is not a picture block.
    if (!texts || count < 4 || count % 2 != 0) {
        MemFree(texts);
        return 0;
    }
    // The list holds 2n + 2 texts. A count of 34 gives n = 16: previews 0 to 15, the custom
    // preview 16, pictures 17 to 32 and the custom picture's text 33.
    const int32_t n = count / 2 - 1;
    auto* capacities = static_cast<uint16_t*>(MemAlloc(static_cast<uint32_t>((n + 1) * sizeof(uint16_t))));
    if (!capacities) {
        MemFree(texts);
        return 0;
    }
    // The lengths must be taken before a preview is written: a shorter preview would make its
    // buffer look smaller than it is.
    for (int32_t i = 0; i <= n; ++i) capacities[i] = static_cast<uint16_t>(std::strlen(texts[i]));
    *block = PictureBlock{};
    block->texts = texts;
    block->capacities = capacities;
    block->pictures = n;
    return 1;
}

void FreePictureBlock(PictureBlock* block) {
    MemFree(block->texts);
    MemFree(block->capacities);
    *block = PictureBlock{};
}

const char* BlockPicture(const PictureBlock* block, int item) {
    if (!block->texts || item < 0 || item > block->pictures) return nullptr;
    if (item == block->pictures) return block->customPicture;
    // Pictures start behind the n previews and the custom preview, so with n = 16 item 0 is text
    // 17.
    return block->texts[block->pictures + 1 + item];
}

void FormatCustomPreview(PictureBlock* block, const char* picture, const DateRecord* date, const TimeRecord* time,
                         int language) {
    if (!block->texts) return;
    const int32_t n = block->pictures;
    FormatDateTime(picture, block->texts[n], block->capacities[n] + 1, date, time, language, 1);
}

void SetCustomPicture(PictureBlock* block, const char* picture) {
    if (!block->texts) return;
    size_t room = block->capacities[block->pictures];
    // The smaller of the two buffers decides: a capacity of 80 is cut to 63 characters, which
    // leaves one byte for the terminator.
    if (room > sizeof block->customPicture - 1) room = sizeof block->customPicture - 1;
    const size_t length = strnlen(picture, room);
    std::memcpy(block->customPicture, picture, length);
    block->customPicture[length] = 0;
}

void FormatPicturePreviews(PictureBlock* block, uint32_t stamp, int language) {
    TimeRecord time;
    DateRecord date;
    SplitTimeStamp(stamp, &time, &date);
    for (int32_t i = 0; i < block->pictures; ++i)
        // The buffer text's length plus its terminator is the room of the preview.
        FormatDateTime(BlockPicture(block, i), block->texts[i], block->capacities[i] + 1, &date, &time, language, 1);
}
