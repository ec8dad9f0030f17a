// What the table commands below call in the tables' dialogs. Code below them
// includes this header only, never their inner headers.
#pragma once

// Pasting a block of cells asks how it goes in.
#include "tables/dialogs/paste_cells_dialog.h"
// The cell and row formats are edited in their dialogs.
#include "tables/dialogs/cell_format_dialogs.h"
// Inserting rows or columns asks for their count, inserting a table for its size.
#include "tables/dialogs/insert_count_dialogs.h"
#include "tables/dialogs/insert_table_dialog.h"
// Sorting and the conversions between text and tables ask for their options.
#include "tables/dialogs/sort_dialogs.h"
#include "tables/dialogs/table_to_text_dialog.h"
#include "tables/dialogs/text_to_table_dialog.h"
