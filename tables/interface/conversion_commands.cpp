/*
 * Routes the table commands to the conversions and sorts, and chooses between sorting rows and
 * sorting paragraphs by whether the view has a current table.
 */
#include "tables/interface/conversion_commands.h"

#include "document/model/document_view.h"
#include "resources/resource_ids.h"
#include "tables/interface/paragraph_sort.h"
#include "tables/interface/table_row_sort.h"
#include "tables/interface/table_to_text.h"
#include "tables/interface/text_to_table.h"
#include "tables/model/table.h"

// The result tells only whether the command was recognised; what the conversion or the sort
// returned is dropped.
int HandleTableCommand(DocumentView* view, DocObject* tableObject, uint16_t command) {
    switch (command) {
        case kCommandTableCells6110:
            ConvertTableToText(view, tableObject);
            return 1;
        case kCommandConvertTextAndTable:
        case kCommandSortTable:
            SortTableRows(view, tableObject);
            return 1;
        default:
            return 0;
    }
}

int TextToTableCommand(DocumentView* view) { return ConvertTextToTable(view); }

int SortCommand(DocumentView* view) {
    auto* table = static_cast<Table*>(view->currentTable);
    if (!table) return SortParagraphs(view);
    int row = 0, column = 0;
    // From inside a nested table the climb ends at the outermost one, and its object is handed to
    // the sort.
    Table* outermost = OutermostTable(table, &row, &column);
    DocObject* object = outermost ? TableOwnerObject(outermost) : nullptr;
    return object ? SortTableRows(view, object) : 0;
}
