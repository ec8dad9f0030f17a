/*
 * Offers the current time in every picture of a block and inserts the chosen one at the cursor.
 * The clock is read once, so the listed previews and the preview of a picture typed in the nested
 * dialog show the same moment. The list record borrows the block's texts, and the nested dialog
 * changes the list and block through the request passed as the event callback's extra value. The
 * block must therefore live until the insertion is done.
 */
#include "fields/dialogs/date_time_dialog.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/numbers/calendar.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "dialogs/field_writing.h"
#include "document/model/document_view.h"
#include "editing/text/typing.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_records.h"
#include "fields/dialogs/date_picture_dialog.h"
#include "fields/dialogs/date_pictures.h"
#include "fields/field_results.h"
#include "fields/kinds/field_insertion.h"
#include "language/language.h"
#include "resources/resource_ids.h"
#include "views/cursor/scrolling.h"
#include "wince/api/user.h"

namespace {

enum DateTimeRecord { kPreviewField, kAsFieldField, kPictureField, kDateTimeFieldCount };
constexpr int kOkId = 1, kCancelId = 2;
constexpr int32_t kUndoInsertField = 50;
constexpr int32_t kUndoInsertFieldText = 114;
constexpr uint8_t kDateFollowsClock = 2;
constexpr uint8_t kTimeFollowsClock = 3;

constexpr int kPictureId = 12, kCodeClicked = 2;
constexpr int32_t kDateTimeHelpTopic = 6000;

// Items 9 to 12 and 14 onwards count as times, the others, such as 8 and 13, as dates. The numbers
// follow the order of the picture list, so a change to that list has to be matched here.
bool IsTimeItem(int item) { return (item >= 9 && item <= 12) || item >= 14; }

LRESULT DateTimeEvent(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                      LPARAM extra) {
    if (message != WM_COMMAND) return DefaultFieldCallback(table, record, dialog, message, wParam, lParam, extra);
    const int id = LOWORD(wParam);
    if (id == kPictureId && HIWORD(wParam) == kCodeClicked) {
        const auto* request = reinterpret_cast<const DatePictureRequest*>(extra);
        if (RunDatePictureDialog(request, dialog)) {
            // The nested dialog has altered the list record in memory only; writing the fields
            // brings the new item and its selection to the control. OK then gets the focus.
            WriteFieldsToControls(dialog, 0);
            FocusItem(dialog, kOkId);
        }
        return 0;
    }
    return id == kOkId || id == kCancelId;
}

}  // namespace

int InsertDateTimeChoice(DocumentView* view, const PictureBlock* block, int item, int asField) {
    const char* picture = BlockPicture(block, item);
    // An item beyond the block or an empty picture is refused before an undo step is begun.
    if (!picture || !picture[0]) return 0;
    TextFlow* flow = view->currentFlow;
    UndoCheckpoint(0);
    if (!BeginTextUndo(flow, view, asField ? kUndoInsertField : kUndoInsertFieldText)) return 0;
    if (asField) return InsertDateTimeField(view, picture, 0, IsTimeItem(item) ? kTimeFollowsClock : kDateFollowsClock);
    // The text is the preview exactly as the list showed it, not a fresh reading of the clock.
    const char* preview = block->texts[item];
    return InsertTextAtCursor(flow, view, preview, static_cast<uint32_t>(std::strlen(preview)), &view->charFormat, 1) !=
           0;
}

int RunDateTimeDialog(Document* document, DocumentView* view) {
    if (!document || !view) return 1;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(nullptr, kDialogDateTime, &count);
    PictureBlock block{};
    // The block is loaded last in this test, so on failure there is only the table to release.
    if (!table || count < kDateTimeFieldCount || !LoadPictureBlock(kListDateTimePictures, &block)) {
        MemFree(table);
        return 1;
    }
    const auto now = static_cast<uint32_t>(GetCurrentTimeSeconds(nullptr));
    const int language = LanguageOfFormatByte(view->charFormat.language);
    FormatPicturePreviews(&block, now, language);
    DateRecord date;
    TimeRecord time;
    SplitTimeStamp(now, &time, &date);
    FieldRecord& list = table[kPreviewField];
    list.list = block.texts;
    list.mask = 0;
    // The custom item is left out at first; only the picture dialog raises the count to n + 1.
    list.count = static_cast<uint16_t>(block.pictures);
    list.value = 0;
    const DatePictureRequest request{&list, &block, &date, &time, language, kDateTimeHelpTopic};
    // The insertion runs only after a confirmed dialog, and the scrolling only after a successful
    // insertion.
    if (RunFieldDialog(nullptr, kDialogDateTime, view->window, DateTimeEvent, table, count,
                       reinterpret_cast<LPARAM>(&request)) > 0 &&
        InsertDateTimeChoice(view, &block, list.value, table[kAsFieldField].value & 1))
        ScrollCursorIntoView(view, 1);
    FreePictureBlock(&block);
    MemFree(table);
    return 1;
}
