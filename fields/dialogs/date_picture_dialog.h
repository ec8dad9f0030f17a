// The picture dialog of the date and time lists: the user writes a picture
// of his own and sees its preview as he types; OK makes it the list's last
// item and selects it.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DateRecord;
struct FieldRecord;
struct PictureBlock;
struct TimeRecord;

struct DatePictureRequest {
    FieldRecord* list;  // the caller's list record: its items are the block's previews
    PictureBlock* block;
    const DateRecord* date;  // the time the previews show
    const TimeRecord* time;
    int language;
    int32_t helpTopic;  // in force while the dialog runs
};

// 1 when a picture was chosen (the list then shows n + 1 items with the
// custom one selected), else 0 with nothing changed.
int RunDatePictureDialog(const DatePictureRequest* request, HWND owner);
