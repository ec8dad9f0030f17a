/*
 * Runs the modal dialog in which the user types his own picture. Each change in the edit is
 * formatted at once into the block's spare preview buffer, and the dialog's preview record points
 * straight at that buffer. A confirmed edit is stored as the block's custom picture, and the
 * caller's list grows to show it. The edit text belongs to the loaded field table, so the table is
 * freed only after the picture has been copied out.
 */
#include "fields/dialogs/date_picture_dialog.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "fields/dialogs/date_pictures.h"
#include "platform/windows/help.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

enum DatePictureRecord { kPreviewField, kPictureField, kDatePictureFieldCount };
constexpr int kOkId = 1, kCancelId = 2, kPictureId = 11;
constexpr int kCodeEditChanged = 3;

struct PictureDialogState {
    const DatePictureRequest* request;
    // Set by a change notification from the edit; OK without one returns 0 and leaves the caller's
    // selection alone.
    bool edited;
};

void ShowPreview(FieldRecord* table, const PictureDialogState* s, const char* picture) {
    const DatePictureRequest* r = s->request;
    FormatCustomPreview(r->block, picture, r->date, r->time, r->language);
    table[kPreviewField].text = r->block->texts[r->block->pictures];
    table[kPreviewField].flags |= kFieldRefresh;
}

LRESULT DatePictureEvent(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam,
                         LPARAM lParam, LPARAM extra) {
    auto* s = reinterpret_cast<PictureDialogState*>(extra);
    if (message != WM_COMMAND) return DefaultFieldCallback(table, record, dialog, message, wParam, lParam, extra);
    const int id = LOWORD(wParam);
    if (id == kOkId || id == kCancelId) return 1;
    if (id == kPictureId && HIWORD(wParam) == kCodeEditChanged && table[kPictureField].text) {
        ShowPreview(table, s, table[kPictureField].text);
        s->edited = true;
        return 1;
    }
    return 0;
}

}  // namespace

int RunDatePictureDialog(const DatePictureRequest* request, HWND owner) {
    PictureBlock* block = request->block;
    FieldRecord* list = request->list;
    if (!block || !block->texts || !list) return 0;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(nullptr, kDialogDatePicture, &count);
    if (!table || count < kDatePictureFieldCount || !table[kPictureField].text) {
        MemFree(table);
        return 0;
    }
    const int32_t n = block->pictures;
    // A listed picture chosen in the caller is the one to start from.
    if (list->value >= 0 && list->value < n) SetCustomPicture(block, BlockPicture(block, list->value));
    PictureDialogState s{request, false};
    ShowPreview(table, &s, block->customPicture);
    char* edit = table[kPictureField].text;
    // Here decimals gives the size of the text buffer. With 64, at most 63 characters are copied
    // and edit[63] is the terminator, which strncpy omits when it cuts. With 0 the room becomes 1,
    // so room - 1 cannot wrap and the edit starts empty.
    const size_t room = table[kPictureField].decimals > 0 ? table[kPictureField].decimals : 1;
    std::strncpy(edit, block->customPicture, room - 1);
    edit[room - 1] = 0;
    const int32_t previousTopic = SetHelpTopic(request->helpTopic);
    const int ended = RunFieldDialog(nullptr, kDialogDatePicture, owner, DatePictureEvent, table, count,
                                     reinterpret_cast<LPARAM>(&s));
    SetHelpTopic(previousTopic);
    int chosen = 0;
    if (ended > 0 && s.edited) {
        SetCustomPicture(block, edit);
        FormatCustomPreview(block, block->customPicture, request->date, request->time, request->language);
        // With 16 listed pictures these are items 0 to 15; the count becomes 17 and item 16, the
        // custom one, is selected.
        list->count = static_cast<uint16_t>(n + 1);
        list->value = static_cast<int16_t>(n);
        list->flags |= kFieldRefresh;
        chosen = 1;
    }
    MemFree(table);
    return chosen;
}
