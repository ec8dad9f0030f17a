// What the lower subsystems call in the tables. Code below them includes this
// header only, never their inner headers.
#pragma once

// Undo snapshots and copied objects take copies of tables with their cells.
#include "tables/editing/table_copy.h"
// The clipboard commands cut, copy and paste blocks of cells and put tables in at the cursor.
#include "tables/interface/cell_blocks.h"
// RTF fills a table paragraph with one anchor of its table per row.
#include "tables/model/table_paragraph.h"
// Flows and object navigation reach the text flows of table cells.
#include "tables/layout/cell_flows.h"
// RTF reads tables into their records and writes them from there.
#include "tables/model/table.h"
// The painter measures rows and inverts a selection of cells.
#include "tables/model/cell_selection.h"
// The paragraph edits split and merge tables with their table paragraphs.
#include "tables/editing/table_joins.h"
// Searching walks into tables, from cell to cell and back out to the text
// beside an inline table or frame.
#include "tables/interface/table_cursor.h"
// Hit testing finds the cell under a point and enters it; the formatter
// places a table's rows and cells when it places the rows' lines.
#include "tables/layout/cell_hit_testing.h"
#include "tables/layout/table_layout.h"
// The formatter measures a row that breaks over pages and leaves room for its
// rest on the pages after it.
#include "tables/layout/row_splitting.h"
// The table tool's rubber band makes a table object.
#include "tables/interface/table_insertion.h"
// The table commands and Tab in the last cell add rows and columns.
#include "tables/interface/row_column_insertion.h"
// The table commands edit the formats of cells and rows.
#include "tables/interface/cell_formats.h"
// The borders and shading commands format a selected block of cells.
#include "tables/interface/cell_borders.h"
// The table commands select whole rows, columns or the table.
#include "tables/interface/cell_block_selection.h"
// The view hands the keys of a table's cells to the table first.
#include "tables/interface/table_keys.h"
// The table commands turn text into tables and back.
#include "tables/interface/conversion_commands.h"
// The object properties command opens a table object's sheet.
#include "tables/dialogs/table_properties_sheet.h"
