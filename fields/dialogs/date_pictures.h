// The pictures a date or time is offered in, with a preview of each: a text
// list of n preview buffers (their lengths bound the previews), the custom
// preview buffer, the n pictures and the custom picture.
#pragma once
#include <cstdint>

struct DateRecord;
struct TimeRecord;

// Room of the picture the user writes himself (the list's custom picture
// text has none of its own).
constexpr int kCustomPictureSize = 64;

struct PictureBlock {
    char** texts;          // the list's block, owned; previews are written into it
    uint16_t* capacities;  // owned: the room of each preview buffer, the custom one last
    int32_t pictures;      // n
    char customPicture[kCustomPictureSize];
};

// 1, or 0 when the list is missing, malformed or memory runs short.
int LoadPictureBlock(int listId, PictureBlock* block);
void FreePictureBlock(PictureBlock* block);
// The picture of item i: one of the n, or the custom picture for i = n; NULL beyond.
const char* BlockPicture(const PictureBlock* block, int item);
// Writes the previews of the time stamp (seconds) in the language's names.
void FormatPicturePreviews(PictureBlock* block, uint32_t stamp, int language);
// The custom preview (text n) of the picture, cut to its buffer.
void FormatCustomPreview(PictureBlock* block, const char* picture, const DateRecord* date, const TimeRecord* time,
                         int language);
// The picture becomes the custom one, cut to the custom preview's room.
void SetCustomPicture(PictureBlock* block, const char* picture);
