/*
 * Lets the user pick a field category and one of its items, then inserts that field at the cursor.
 * RunInsertFieldDialog loads the field table, keeps the working data in an InsertFieldState on its
 * stack and passes that to InsertFieldEvent as the extra argument. The callback refills the item
 * list when the fields are first written, when another category is chosen and when a new data
 * source is attached. The insertion itself waits until the dialog has closed with a positive
 * result, while the item lists are still allocated.
 */
#include "fields/dialogs/insert_field_dialog.h"

#include "base/memory/allocator.h"
#include "base/numbers/calendar.h"
#include "base/resources/resource_file.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "dialogs/field_writing.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_records.h"
#include "fields/dialogs/date_picture_dialog.h"
#include "fields/dialogs/date_pictures.h"
#include "fields/dialogs/field_categories.h"
#include "fields/field_results.h"
#include "fields/merge_database.h"
#include "formatdialogs/formatdialogs.h"
#include "language/language.h"
#include "layout/formatter/object_layout.h"
#include "resources/resource_ids.h"
#include "shell/user_data_dialogs.h"
#include "views/cursor/scrolling.h"
#include "wince/api/user.h"

namespace {

// Positions of the records in the loaded field table, so their order must match the resource.
// kInsertFieldCount is the smallest table size accepted.
enum InsertFieldRecord { kCategoryField, kItemField, kButtonField, kInsertFieldCount };
constexpr int kOkId = 1, kCancelId = 2, kCategoryId = 10, kButtonId = 12;
constexpr int kCodeClicked = 2, kCodeChosen = 6;
constexpr int32_t kUndoInsertField = 50;
constexpr int32_t kInsertFieldHelpTopic = 6001;

// For the program's run: the category of the last OK.
int rememberedCategory = 0;

// Owns the lists that the item record of the table merely points to. FreeItems releases items and
// pictures at each refill, while names survives a change of category and is freed separately.
struct InsertFieldState {
    Document* document;
    DocumentView* view;
    FieldRecord* table;
    uint32_t now;
    PictureBlock pictures;
    char** items;  // a text list's block (not the names, which are kept apart)
    char** names;  // the data source's field names, fetched once
    int32_t nameCount;
};

const FieldCategory* ChosenCategory(const InsertFieldState* s) {
    return FieldCategoryAt(s->table[kCategoryField].value);
}

// The time a date category previews: the document's creation or last change
// for those that show it, else now; a time not yet set previews as now.
uint32_t PreviewTime(const InsertFieldState* s, int dateType) {
    uint32_t stamp = 0;
    if (dateType <= 1) stamp = s->document->created;
    if (dateType >= 4) stamp = s->document->modifiedTime;
    return stamp ? stamp : s->now;
}

// Afterwards the item record may still point at the released block, so during the dialog ShowItems
// must follow before the controls are written again.
void FreeItems(InsertFieldState* s) {
    MemFree(s->items);
    s->items = nullptr;
    FreePictureBlock(&s->pictures);
}

// The record borrows the array without copying it. A null array or a negative count becomes an
// empty list, and the choice returns to item 0, since an old position means nothing in a new list.
void ShowItems(InsertFieldState* s, char** items, int32_t count) {
    FieldRecord& list = s->table[kItemField];
    list.list = items;
    list.mask = 0;
    list.count = static_cast<uint16_t>(items && count > 0 ? count : 0);
    list.value = 0;
    list.flags |= kFieldRefresh;
}

void SetButton(HWND dialog, const FieldCategory* category) {
    // Indexed by the category's button number, so the order must follow the button constants.
    // Label 0 stands for no button action: the control then shows the edit label and is disabled.
    static const int kLabels[] = {0,
                                  kTextFieldButtonPicture,
                                  kTextFieldButtonDataSource,
                                  kTextFieldButtonUserData,
                                  kTextFieldButtonUserData,
                                  kTextFieldButtonDocumentInfo};
    const int label = category ? kLabels[category->button] : 0;
    SetItemResString(dialog, kButtonId, static_cast<uint32_t>(label ? label : kTextFieldButtonEdit));
    EnableItem(dialog, kButtonId, label != 0);
}

// Fills the item list from the chosen category.
void FillFieldItemList(HWND dialog, InsertFieldState* s) {
    FreeItems(s);
    const FieldCategory* category = ChosenCategory(s);
    if (!category) {
        ShowItems(s, nullptr, 0);
    } else if (category->source == kItemsFromPictures) {
        if (LoadPictureBlock(category->list, &s->pictures))
            FormatPicturePreviews(&s->pictures, PreviewTime(s, category->dateType),
                                  LanguageOfFormatByte(s->view->charFormat.language));
        ShowItems(s, s->pictures.texts, s->pictures.pictures);
    } else if (category->source == kItemsFromDatabase) {
        // Fetched at the first need and reused when the user returns to a database category;
        // attaching another source clears the pointer to force a new fetch.
        if (!s->names) s->names = GetDatabaseFieldNames(s->document, &s->nameCount);
        ShowItems(s, s->names, s->nameCount);
    } else {
        int32_t count = 0;
        s->items = static_cast<char**>(LoadResBlock(nullptr, static_cast<uint32_t>(category->list), &count));
        ShowItems(s, s->items, count);
    }
    SetButton(dialog, category);
    WriteFieldsToControls(dialog, 0);
}

// What the button edits changes the fields' results: the document is laid out again.
void AfterDataEdited(InsertFieldState* s) {
    ReformatDocument(s->document, s->view);
    if (s->view->window) InvalidateRect(s->view->window, nullptr, FALSE);
}

// Each action redraws only what it can have changed: the picture dialog rewrites the fields, a new
// data source refills the list, and edited user data or document information lays the document out
// again. A cancelled action changes nothing here.
void RunButton(HWND dialog, InsertFieldState* s) {
    const FieldCategory* category = ChosenCategory(s);
    if (!category) return;
    switch (category->button) {
        case kButtonPicture: {
            DateRecord date;
            TimeRecord time;
            SplitTimeStamp(PreviewTime(s, category->dateType), &time, &date);
            // The request points at the item record and the picture block themselves, so the
            // fields are written to the controls again once the dialog is accepted.
            const DatePictureRequest request{
                &s->table[kItemField], &s->pictures, &date, &time, LanguageOfFormatByte(s->view->charFormat.language),
                kInsertFieldHelpTopic};
            if (!RunDatePictureDialog(&request, dialog)) return;
            WriteFieldsToControls(dialog, 0);
            FocusItem(dialog, kOkId);
            return;
        }
        case kButtonDataSource:
            if (!RunAttachDatabaseDialog(dialog, s->document, s->view)) return;
            // The old names belong to the previous source. The item record still points at them
            // until FillFieldItemList, which must follow at once, replaces the list.
            MemFree(s->names);
            s->names = nullptr;
            s->nameCount = 0;
            FillFieldItemList(dialog, s);
            return;
        case kButtonPrivateData:
            if (EditUserDataPrimary(dialog)) AfterDataEdited(s);
            return;
        case kButtonBusinessData:
            if (EditUserDataSecondary(dialog)) AfterDataEdited(s);
            return;
        case kButtonDocumentInfo:
            if (RunDocumentInfoDialog(dialog, s->document, s->view)) AfterDataEdited(s);
            return;
        default:
            return;
    }
}

LRESULT InsertFieldEvent(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam,
                         LPARAM lParam, LPARAM extra) {
    auto* s = reinterpret_cast<InsertFieldState*>(extra);
    if (message == kFieldsWritten) {
        FillFieldItemList(dialog, s);
        return 0;
    }
    if (message != WM_COMMAND) return DefaultFieldCallback(table, record, dialog, message, wParam, lParam, extra);
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == kOkId || id == kCancelId) return 1;
    if (id == kCategoryId && code == kCodeChosen) {
        FillFieldItemList(dialog, s);
        return 0;
    }
    if (id == kButtonId && code == kCodeClicked) {
        RunButton(dialog, s);
        return 1;
    }
    return 0;
}

// The chosen item at the cursor in one undo step; 0 when nothing was inserted.
int InsertChosenField(InsertFieldState* s) {
    const FieldCategory* category = ChosenCategory(s);
    const int item = s->table[kItemField].value;
    if (!category || item < 0) return 0;
    TextFlow* flow = s->view->currentFlow;
    UndoCheckpoint(0);
    UndoRecord* undo = BeginTextUndo(flow, s->view, kUndoInsertField);
    // Without an undo record nothing is inserted, so the document never changes in a way that
    // cannot be undone.
    if (!undo) return 0;
    const int inserted = InsertFieldOfCategory(s->document, s->view, category, item, BlockPicture(&s->pictures, item));
    // The resume point is set even if nothing was inserted, because the undo record has already
    // been begun.
    SetUndoResumePoint(flow, s->view, undo);
    if (inserted) ScrollCursorIntoView(s->view, 1);
    return inserted;
}

}  // namespace

int RememberedFieldCategory() { return rememberedCategory; }

// Returns 1 on every path, including cancel and failure to load the table, so the result does not
// tell whether a field was inserted.
int RunInsertFieldDialog(Document* document, DocumentView* view) {
    if (!document || !view) return 1;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(nullptr, kDialogInsertField, &count);
    if (!table || count < kInsertFieldCount) {
        MemFree(table);
        return 1;
    }
    // Zeroing matters: the first refill frees the item lists before any exist, and a null names
    // pointer is what triggers the first fetch.
    InsertFieldState s = {};
    s.document = document;
    s.view = view;
    s.table = table;
    s.now = static_cast<uint32_t>(GetCurrentTimeSeconds(nullptr));
    table[kCategoryField].value = static_cast<int16_t>(rememberedCategory);
    if (RunFieldDialog(nullptr, kDialogInsertField, view->window, InsertFieldEvent, table, count,
                       reinterpret_cast<LPARAM>(&s)) > 0) {
        // Remembered before the insertion and whatever its outcome; cancelling keeps the earlier
        // category.
        rememberedCategory = table[kCategoryField].value;
        InsertChosenField(&s);
    }
    // Released only after the insertion, which still reads the picture block and the table.
    FreeItems(&s);
    MemFree(s.names);
    MemFree(table);
    return 1;
}
