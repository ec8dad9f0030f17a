#include "datasources/dialogs/list_production.h"

#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "datasources/data_source.h"
#include "datasources/dialogs/list_template_store.h"
#include "datasources/dialogs/list_template_text.h"
#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "editing/text/paragraph_edits.h"
#include "editing/text/typing.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_records.h"
#include "fields/fields.h"
#include "layout/formatter/object_layout.h"
#include "resources/resource_ids.h"
#include "tables/interface/table_cursor.h"
#include "tables/interface/table_insertion.h"
#include "tables/model/table.h"
#include "views/cursor/scrolling.h"
#include "views/window/view_context.h"

namespace {

int32_t SourceFieldText(int32_t field, char* buffer, int32_t size, void* context) {
    auto* source = static_cast<DataSource*>(context);
    if (field < 1 || field > source->fieldCount) return 0;
    const int32_t length = GetFieldText(source, field - 1, buffer, size);
    return length > 0 ? StrLen(buffer) : 0;
}

// Starts the walk; the names record of a delimited source is not a record to
// list. Ranges count the records as the document's record numbers do, from
// the first one after the names, so that the last record can be reached.
bool StartWalk(Document* document, DataSource* source, int32_t selection, int32_t first, int32_t last) {
    const int32_t names = FirstRecordHoldsNames(document) ? 1 : 0;
    int started = 0;
    if (selection == kSelectRange)
        started = SetRecordRange(source, first + names, last + names) && SetRecordSelection(source, kSelectRange);
    else if (selection == kSelectAll || selection == kSelectMarked)
        started = SetRecordSelection(source, static_cast<int16_t>(selection));
    if (!started) return false;
    return !names || source->currentRecord != 1 || NextRecord(source);
}

int InsertRecord(DocumentView* view, DataSource* source, const char* runText) {
    int32_t length = 0;
    char* text = ExpandTemplateRecord(runText, SourceFieldText, source, &length);
    if (!text) return 0;
    const int inserted =
        length == 0 || InsertTextAtCursor(view->currentFlow, view, text, static_cast<uint32_t>(length), nullptr, 1);
    MemFree(text);
    return inserted;
}

// Labels: a table of `columns` cells a row, as many rows as the walk has
// records, each row at least rowValue high; the cursor in its first cell.
int MakeLabelTable(Document* document, DocumentView* view, DataSource* source, int32_t columns, int32_t rowValue) {
    int32_t count = 0;
    do {
        if (++count > kMaxTableCells) {
            ShowErrorBox(view->window, kTextTableTooLarge);
            return 0;
        }
    } while (NextRecord(source));
    const int32_t rows = (count + columns - 1) / columns;
    if (rows > kMaxTableRows) {
        ShowErrorBox(view->window, kTextNoRoomForRows);
        return 0;
    }
    if (!InsertTableInMainText(view, rows, columns, static_cast<int16_t>(rowValue))) return 0;
    ReformatDocument(document, view);
    return 1;
}

// Labels go on in the next cell (across rows), a list in a new paragraph.
int NextLabelOrParagraph(Document* document, DocumentView* view, int32_t columns) {
    if (columns != 0) return MoveTableCursor(document, view, kCellRight, 0, 0, 0);
    return BreakParagraph(view->currentFlow, view, kParagraphBreakEnter + kParagraphBreakWithoutUndo);
}

}  // namespace

bool IsDbaseSourceKind(int16_t kind) { return kind == kSourceDbase || kind == kSourceDosDbase; }

bool FirstRecordHoldsNames(const Document* document) {
    return (document->flags & kDocReadsDataRecord) && !IsDbaseSourceKind(document->databaseKind);
}

int ProduceList(Document* document, DocumentView* view, const char* runText, int32_t columns, int32_t rowValue,
                int32_t selection, int32_t first, int32_t last) {
    if (columns < 0) return 0;
    DataSource* source = OpenMergeDatabase(document);
    if (!source) return 0;
    if (!StartWalk(document, source, selection, first, last)) {
        CloseDataSource(source);
        return 0;
    }
    if (columns != 0 && !MakeLabelTable(document, view, source, columns, rowValue)) {
        CloseDataSource(source);
        return 0;
    }
    // The table was made by counting the walk: it starts again.
    if (columns != 0 && !StartWalk(document, source, selection, first, last)) {
        CloseDataSource(source);
        return 0;
    }
    if (!AcquireViewDC(view)) {
        CloseDataSource(source);
        return 0;
    }
    int produced = 1;
    bool firstRecord = true;
    do {
        if (!firstRecord && !NextLabelOrParagraph(document, view, columns)) produced = 0;
        firstRecord = false;
        if (produced && !InsertRecord(view, source, runText)) produced = 0;
    } while (produced && NextRecord(source));
    ReleaseViewDC(view);
    CloseDataSource(source);
    ReformatDocument(document, view);
    ScrollCursorIntoView(view, 1);
    return produced;
}

void UseTemplateSource(Document* document, const ListTemplate* record) {
    document->databaseKind = record->kind;
    if (record->firstRecordNames)
        document->flags |= kDocReadsDataRecord;
    else
        document->flags &= static_cast<uint16_t>(~kDocReadsDataRecord);
    StrCopyN(document->databasePath, record->path, kDatabasePathSize - 1);
    document->databasePath[kDatabasePathSize - 1] = 0;
    // The user chose the template and with it its data source.
    document->databaseAgreed = kDatabaseAgreed;
    document->mergeRecordCount = kMergeCountUnread;
}

int RunListTemplate(Document* document, DocumentView* view, ListTemplate* record) {
    if (!LoadListTemplate(record)) return 0;
    UseTemplateSource(document, record);
    RefreshDatabaseFields(document, view);
    int32_t count = 0;
    char** names = GetDatabaseFieldNames(document, &count);
    char* runText = PrepareTemplateText(record->text ? record->text : "", names, count);
    MemFree(names);
    if (!runText) return 0;
    CloseUndoRecord(document);
    UndoCheckpoint(0);
    // Labels record the new table as a step of its own: the run groups it with its text.
    BeginUndoGroup(document);
    int produced = 0;
    if (BeginTextUndo(view->currentFlow, view, kUndoTypeListTemplate))
        produced = ProduceList(document, view, runText, record->columns, record->rowValue, record->selection,
                               record->first, record->last);
    EndUndoGroup(document);
    MemFree(runText);
    return produced;
}
