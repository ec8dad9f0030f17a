/*
 * Rebuilds the layout of a whole document and lets the user pick its data source. Refreshing a
 * merge record loads the record and then takes the same relayout path, while choosing a source
 * only runs the file dialog and starts the companion program, without a relayout.
 */
#include "views/window/relayout.h"

#include <cstring>

#include "base/files/file_search.h"
#include "dialogs/dialogs.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/objects/object_list.h"
#include "fields/fields.h"
#include "language/language.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/object_layout.h"
#include "resources/resource_ids.h"
#include "views/documents/companion_programs.h"

namespace {

constexpr int16_t kDataSourceTable = 5;  // a dBASE table

}  // namespace

int RelayoutDocument(Document* document, DocumentView* view) {
    // Screen fonts are sized for the zoom and the options: they are made again.
    FreeScreenFonts(document);
    // The reformatting has to stay between the begin and end calls; spelling marks and object
    // order follow once the new layout exists.
    BeginRecalculation(document);
    ReformatDocument(document, view);
    EndRecalculation(document);
    MarkDocumentForSpelling(document);
    SortObjects(document);
    return 1;
}

int RefreshDataRecordCommand(Document* document, DocumentView* view) {
    LoadMergeRecord(document);
    return RelayoutDocument(document, view);
}

int OpenDataSourceCommand(Document* document, DocumentView* view) {
    FileDialogRecord record;
    InitFileDialogRecord(&record);
    record.CaptionTextId = kTextChooseDataSource;
    record.FileTypeListId = kListDatabaseTypes;
    std::strncpy(record.FileName, document->databasePath, sizeof record.FileName - 1);
    // strncpy adds no terminator when the path fills the buffer.
    record.FileName[sizeof record.FileName - 1] = 0;
    // A negative kind is made positive in the document itself and stays so even if the dialog is
    // cancelled: -5 becomes 5 and selects file type 1.
    if (document->databaseKind < 0) document->databaseKind = static_cast<int16_t>(-document->databaseKind);
    record.FileTypeIndex = document->databaseKind == kDataSourceTable ? 1 : 0;
    const int result = RunFileDialog(view ? view->window : nullptr, &record);
    // The companion gets the chosen file as one argument, only when it exists.
    if (result == 1 && FileExists(record.FileName)) StartDatabaseCompanion(0, record.FileName, record.FileTypeIndex);
    return result;
}
