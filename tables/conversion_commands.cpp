/*
 * Passes table commands on to the converters; a known command counts as handled whatever its
 * converter returns, while the text-to-table entry hands the converter's result back.
 */
#include "tables/conversion_commands.h"

#include "resources/resource_ids.h"
#include "tables/table_to_text.h"
#include "tables/text_to_table.h"

int HandleTableCommand(DocumentView* view, DocObject* tableObject, uint16_t command) {
    switch (command) {
        case kCommandTableCells6110:
            ConvertTableToText(view, tableObject);
            return 1;
        default:
            return 0;
    }
}

int TextToTableCommand(DocumentView* view) { return ConvertTextToTable(view); }
