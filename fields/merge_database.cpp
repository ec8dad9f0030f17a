#include "fields/merge_database.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/files/file_search.h"
#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "commandbars/strips/strip_list.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/listbox/list_box_core.h"
#include "datasources/datasources.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_tables.h"
#include "dialogs/file_dialog.h"
#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "editing/undo/undo_database.h"
#include "fields/field_names.h"
#include "layout/formatter/object_layout.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr uint16_t kRecordBoxCommand = 6038;
constexpr int kRecordBoxTextSize = 21;
constexpr int kNameSize = 64;
// The attach dialog's kinds of file, in the order of its type list.
constexpr int16_t kChoiceKinds[] = {kSourceDosDbase, kSourceDbase, kSourceDosDelimited, kSourceDelimited};
constexpr int kChoiceCount = static_cast<int>(sizeof kChoiceKinds / sizeof kChoiceKinds[0]);
// The attach dialog's field records: the names box, then the file field.
constexpr int kNamesBoxRecord = 0;
constexpr int kFileNameRecord = 1;
// The list of the usual data sources, each "name (path)".
constexpr int kUsualSourcesId = 37;
// The file field's list of kinds stands three ids after it; a choice is reported so.
constexpr int kKindListOffset = 3;
constexpr int kKindChosen = 3;
constexpr int kLeastFieldCapacity = 24;
constexpr int kClosedSourceCapacity = 80;

bool IsDbaseKind(int16_t kind) { return kind == kSourceDbase || kind == kSourceDosDbase; }

// The choice showing a kind; a kind the choices do not list shows the first.
int KindChoice(int16_t kind) {
    for (int i = 0; i < kChoiceCount; ++i) {
        if (kChoiceKinds[i] == kind) return i;
    }
    return 0;
}

bool FirstRecordNames(const Document* document) {
    return (document->flags & kDocReadsDataRecord) && !IsDbaseKind(document->databaseKind);
}

// The user agrees once per document to a path the document brought along:
// a document from elsewhere must not open files of its own choosing unasked.
bool Agreed(Document* document) {
    if (document->databaseAgreed == kDatabaseAsked) {
        int answer = ShowFormattedMessageBox(nullptr, kTextOpenDataSourceQuestion, kTextProgramName,
                                             MB_YESNO | MB_ICONQUESTION, document->databasePath);
        document->databaseAgreed = answer == IDYES ? kDatabaseAgreed : kDatabaseRefused;
    }
    return document->databaseAgreed == kDatabaseAgreed;
}

// A growing block of item pointers followed by their texts; the pointers are
// kept as offsets until the block is done, since it moves as it grows.
struct NameBlock {
    char* block = nullptr;
    uint32_t used = 0;
    int32_t count = 0;
    uintptr_t* offsets = nullptr;
    bool failed = false;

    void Add(const char* text) {
        uint32_t length = static_cast<uint32_t>(StrLen(text)) + 1;
        auto* grown = static_cast<char*>(MemRealloc(block, used + length));
        auto* moreOffsets = static_cast<uintptr_t*>(MemRealloc(offsets, sizeof(uintptr_t) * (count + 1)));
        if (moreOffsets) offsets = moreOffsets;
        if (!grown || !moreOffsets) {
            if (grown) block = grown;
            failed = true;
            return;
        }
        block = grown;
        memcpy(block + used, text, length);
        offsets[count++] = used;
        used += length;
    }
    // The block of pointers and texts, or NULL; this record is emptied.
    char** Finish() {
        char** result = nullptr;
        uint32_t pointers = sizeof(char*) * static_cast<uint32_t>(count);
        if (!failed && count > 0) result = static_cast<char**>(MemAlloc(pointers + used));
        if (result) {
            char* texts = reinterpret_cast<char*>(result) + pointers;
            memcpy(texts, block, used);
            for (int32_t i = 0; i < count; ++i) result[i] = texts + offsets[i];
        }
        MemFree(block);
        MemFree(offsets);
        block = nullptr;
        offsets = nullptr;
        return result;
    }
};

void AddNumberedName(NameBlock* names, int32_t field) {
    char format[kNameSize] = {};
    char name[kNameSize];
    LoadResString(nullptr, kTextFieldNumberName, format, sizeof format);
    snprintf(name, sizeof name, format[0] ? format : "%d", field + 1);
    names->Add(name);
}

int AddField(int32_t field, const char* text, NamedValue*, void* context) {
    auto* names = static_cast<NameBlock*>(context);
    while (names->count < field) AddNumberedName(names, names->count);
    if (text && text[0])
        names->Add(text);
    else
        AddNumberedName(names, field);
    return 1;
}

// A record's values: an empty one stays empty, so that the field shows nothing
// and its blank suppression can act.
int AddValue(int32_t field, const char* text, NamedValue*, void* context) {
    auto* values = static_cast<NameBlock*>(context);
    while (values->count < field) values->Add("");
    values->Add(text ? text : "");
    return 1;
}

// The usable record count: less the names row when the first record holds them.
int32_t UsableCount(Document* document) {
    if (document->mergeRecordCount == kMergeCountUnread) {
        DataSource* source = OpenMergeDatabase(document);
        if (!source) return 0;
        document->mergeRecordCount = GetDataSourceRecordCount(source);
        CloseDataSource(source);
    }
    int32_t count = document->mergeRecordCount;
    return count > 0 && FirstRecordNames(document) ? count - 1 : count;
}

}  // namespace

DataSource* OpenMergeDatabase(Document* document) {
    if (!document->databasePath[0] || !Agreed(document)) return nullptr;
    DataSource* source = OpenDataSource(document->databasePath, document->databaseKind);
    if (source || !document->path[0]) return source;
    // A document moved together with its database finds it beside itself.
    char name[kMaxPathLength + 1], beside[kMaxPathLength + 1];
    FileNameOfPath(document->databasePath, name);
    if (!JoinPath(document->path, beside, name)) return nullptr;
    source = OpenDataSource(beside, document->databaseKind);
    if (source) StrCopy(document->databasePath, beside);
    return source;
}

int LoadMergeRecord(Document* document) {
    int32_t& current = document->fileSettings.dataSourceRecord;
    if (current < 0) current = 0;
    DataSource* source = OpenMergeDatabase(document);
    if (!source) {
        BuildFieldNameTable(document);
        return 0;
    }
    int32_t record = FirstRecordNames(document) ? current + 1 : current;
    int32_t count = GetDataSourceRecordCount(source);
    document->mergeRecordCount = count;
    if (record > count) {
        current = FirstRecordNames(document) && count > 0 ? count - 1 : count;
        record = count;
    }
    // Record 0 reports the names; a delimited source may hold them in its first record.
    const bool namesRow = record == 0 || (record == 1 && FirstRecordNames(document));
    NameBlock names;
    EnumRecordFields(source, namesRow ? AddField : AddValue, record, &names);
    while (names.count < source->fieldCount) {
        if (namesRow)
            AddNumberedName(&names, names.count);
        else
            names.Add("");
    }
    CloseDataSource(source);
    int32_t loaded = names.count;
    char** block = names.Finish();
    if (!block) {
        // Memory ran short: the previous display stays.
        return 0;
    }
    FreeFieldNameTable(document);
    document->fieldNames.records = block;
    document->fieldNames.count = loaded;
    return 1;
}

char** GetDatabaseFieldNames(Document* document, int32_t* count) {
    *count = 0;
    DataSource* source = OpenMergeDatabase(document);
    if (!source) return static_cast<char**>(LoadResBlock(nullptr, kListMergeFieldNames, count));
    NameBlock names;
    // Record 0 of a source reports its names; a delimited source may hold them in its first record.
    EnumRecordFields(source, AddField, FirstRecordNames(document) ? 1 : 0, &names);
    while (names.count < source->fieldCount) AddNumberedName(&names, names.count);
    CloseDataSource(source);
    const int32_t named = names.count;
    char** block = names.Finish();
    if (block) *count = named;
    return block;
}

DataSource* OpenMarkedRecords(Document* document) {
    DataSource* source = OpenMergeDatabase(document);
    if (!source) return nullptr;
    if (SetRecordSelection(source, kSelectMarked) && MarkedRecord(document, source) > 0) return source;
    CloseDataSource(source);
    return nullptr;
}

int32_t MarkedRecord(Document* document, DataSource* source) {
    // The document counts its records after a names row; the source counts that row too.
    const int32_t namesRow = FirstRecordNames(document) ? 1 : 0;
    while (source->currentRecord <= namesRow) {
        if (!NextRecord(source)) return 0;
    }
    return source->currentRecord - namesRow;
}

int32_t NextMarkedRecord(Document* document, DataSource* source) {
    if (!NextRecord(source)) return 0;
    return MarkedRecord(document, source);
}

void CloseMarkedRecords(DataSource* source) { CloseDataSource(source); }

int MergeFieldCapacity(Document* document, int32_t field) {
    DataSource* source = OpenMergeDatabase(document);
    if (!source) return kClosedSourceCapacity;
    const int32_t width = GetFieldWidth(source, field);
    CloseDataSource(source);
    return width < kLeastFieldCapacity ? kLeastFieldCapacity : width;
}

int RefreshDatabaseFields(Document* document, DocumentView* view) {
    int result = LoadMergeRecord(document);
    ReformatDocument(document, view);
    if (view && view->window) InvalidateRect(view->window, nullptr, FALSE);
    return result;
}

const char* LoadedMergeText(const Document* document, int32_t field) {
    int32_t count = document->fieldNames.count;
    if (!document->fieldNames.records || count <= 0) return nullptr;
    if (field >= count) field = count - 1;
    if (field < 0) field = 0;
    return document->fieldNames.records[field];
}

void ShowMergeRecordNumber(DocumentView* view) {
    char text[kRecordBoxTextSize] = {};
    if (view && view->document->databasePath[0])
        snprintf(text, sizeof text, "%d", static_cast<int>(view->document->fileSettings.dataSourceRecord));
    BroadcastToStrips(kRecordBoxCommand, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

int32_t MergeRecordCount(Document* document) { return UsableCount(document); }

int ShowMergeRecord(DocumentView* view, int32_t wanted) {
    Document* document = view->document;
    int32_t& current = document->fileSettings.dataSourceRecord;
    const int32_t count = UsableCount(document);
    if (wanted > count) wanted = count;
    if (wanted < 1) {
        // Before the first record the fields show their names again.
        bool wasMerging = (document->flags & kDocMergeView) != 0;
        current = 0;
        document->flags &= static_cast<uint16_t>(~kDocMergeView);
        if (wasMerging) RefreshDatabaseFields(document, view);
        ShowMergeRecordNumber(view);
        return 0;
    }
    bool changed = wanted != current || !(document->flags & kDocMergeView);
    document->flags |= kDocMergeView;
    current = wanted;
    if (!changed) return 1;
    ShowMergeRecordNumber(view);
    MarkDocumentChanged(document);
    RefreshDatabaseFields(document, view);
    return 1;
}

int MergeRecordCommand(DocumentView* view, int step) {
    Document* document = view->document;
    if (!document->databasePath[0]) {
        ShowMergeRecordNumber(view);
        return 0;
    }
    const int32_t current = document->fileSettings.dataSourceRecord;
    if (step == 0) {
        char typed[kRecordBoxTextSize] = {};
        BroadcastToStrips(kRecordBoxCommand, WM_GETTEXT, sizeof typed, reinterpret_cast<LPARAM>(typed));
        return ShowMergeRecord(view, static_cast<int32_t>(strtol(typed, nullptr, 10)));
    }
    if (step > 0 && current >= UsableCount(document)) return 0;
    return ShowMergeRecord(view, step < 0 ? current - 1 : current + 1);
}

int AttachDatabase(Document* document, DocumentView* view, int detach, int16_t kind, int firstRecordNames,
                   const char* path) {
    if (!SaveDatabaseUndo(document, view)) return 0;
    if (detach) {
        document->databaseKind = 0;
        document->databasePath[0] = 0;
    } else {
        document->databaseKind = kind;
        if (firstRecordNames && !IsDbaseKind(kind))
            document->flags |= kDocReadsDataRecord;
        else
            document->flags &= static_cast<uint16_t>(~kDocReadsDataRecord);
        StrCopyN(document->databasePath, path, kDatabasePathSize - 1);
        document->databasePath[kDatabasePathSize - 1] = 0;
        document->databaseAgreed = kDatabaseAgreed;  // the user chose it
    }
    document->mergeRecordCount = kMergeCountUnread;
    RefreshDatabaseFields(document, view);
    MarkDocumentChanged(document);
    ShowMergeRecordNumber(view);
    return 1;
}

namespace {

// The path between the parentheses of an entry of the usual data sources; 0 when it names none.
int PathOfUsualSource(const char* entry, char* path, int size) {
    const char* open = StrFindChar(entry, '(');
    const char* close = open ? StrFindChar(open, ')') : nullptr;
    if (!close || close == open + 1 || close - open > size) return 0;
    StrCopyN(path, open + 1, static_cast<int>(close - open - 1));
    path[close - open - 1] = 0;
    return 1;
}

// A usual data source picked from the list becomes the file name, asked
// for as the first kind of file; OK then opens it like a name typed.
LRESULT AttachDialogCallback(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam,
                             LPARAM lParam, LPARAM context) {
    auto* dialogRecord = reinterpret_cast<FileDialogRecord*>(context);
    if (message != WM_COMMAND || LOWORD(wParam) != kUsualSourcesId || HIWORD(wParam) != kListNotifySelChange)
        return FileDialogCallback(table, record, dialog, message, wParam, lParam, context);
    const intptr_t chosen = SendItemMessage(dialog, kUsualSourcesId, LBM_GETSELECTION, 0, 0);
    char entry[kDatabasePathSize + kNameSize] = {};
    ListTextBuffer buffer{entry, sizeof entry};
    FieldRecord* name = &table[dialogRecord->NameField];
    char path[kDatabasePathSize] = {};
    if (chosen < 0 ||
        !SendItemMessage(dialog, kUsualSourcesId, LBM_GETTEXT, static_cast<WPARAM>(chosen),
                         reinterpret_cast<LPARAM>(&buffer)) ||
        !PathOfUsualSource(entry, path, sizeof path))
        return 0;
    // The kind first: choosing it lists its files and puts its pattern into the name.
    const int kindList = name->id + kKindListOffset;
    SendItemMessage(dialog, kindList, CBM_SELECTITEM, 0, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kindList, kKindChosen), 0);
    SendItemMessage(dialog, name->id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path));
    return 1;
}

}  // namespace

int RunAttachDatabaseDialog(HWND window, Document* document, DocumentView* view) {
    FileDialogRecord record;
    InitFileDialogRecord(&record);
    record.Callback = AttachDialogCallback;
    record.TemplateId = kDialogAttachDataSource;
    record.CaptionTextId = kTextAttachDataSource;
    record.FileTypeListId = kListListTemplateSourceTypes;  // the same kinds in the same order
    record.NameField = kFileNameRecord;
    record.ExtraField[0] = kNamesBoxRecord;
    record.ExtraValue[0] = FirstRecordNames(document) ? 1 : 0;
    StrCopyN(record.FileName, document->databasePath, sizeof record.FileName - 1);
    record.FileTypeIndex = KindChoice(document->databaseKind);
    for (;;) {
        if (RunFileDialog(window, &record) != 1) return 0;
        const int choice = record.FileTypeIndex;
        const int16_t asked = choice >= 0 && choice < kChoiceCount ? kChoiceKinds[choice] : kSourceDosDbase;
        DataSource* source = OpenDataSource(record.FileName, asked);
        if (source) {
            // The kind that opened is kept: a dBASE file asked for as text opens as dBASE.
            const int16_t kind = source->kind;
            CloseDataSource(source);
            return AttachDatabase(document, view, 0, kind, record.ExtraValue[0], record.FileName);
        }
        // The dialog comes back with the user's choices for another try.
        ShowErrorBox(window, kTextDataSourceCannotOpen);
    }
}
