// What the lower subsystems call in the fields. Code below them includes this
// header only, never their inner headers.
#pragma once

// The kinds of field codes and their data layouts.
#include "fields/kinds/field_kinds.h"
// Field codes read from files are checked before anything reads their data.
#include "fields/kinds/field_data.h"
// Deleted field codes release what they own; the views register these
// routines for the model, which builds and frees the merge field names and
// frees the variables formulas assigned.
#include "fields/calculation/references/calc_variables.h"
#include "fields/field_names.h"
#include "fields/field_ownership.h"
// RTF and the hyperlink page add links to the document's hyperlink table.
#include "fields/hyperlinks.h"
// RTF reads bookmarks, index entries and footnotes into their tables and codes;
// native files store the bookmark table.
#include "fields/bookmarks.h"
#include "fields/footnotes.h"
// The formatter numbers the notes of the main text and places them.
#include "fields/index_entries.h"
#include "fields/index_fields.h"
// Undoing an index-entry edit exchanges the index table the step kept.
#include "fields/index_undo.h"
#include "fields/note_layout.h"
// The formatter shows the results of fields in the text.
#include "fields/field_results.h"
#include "fields/numbering_labels.h"
// Copied paragraphs carry hyperlinks, bookmarks and index entries into another document.
#include "fields/field_copies.h"
// Menus name their header, footer and note items by the flow at the cursor.
#include "fields/flow_owners.h"
// A relayout of the whole document recalculates its formulas afresh; the
// record commands read the current record of the merge database, a merge
// print walks the records a selection file marks, the data-source command
// attaches one.
#include "fields/calculation/recalculation.h"
// The calculate command.
#include "fields/calculation/command/calculate_command.h"
#include "fields/merge_database.h"
// Marking and editing index entries, building the index and the table of contents.
#include "fields/contents_builder.h"
#include "fields/index_builder.h"
#include "fields/index_commands.h"
// Insert > Footnote and Go to Footnote.
#include "fields/footnote_commands.h"
// Insert > Field and Insert > Date and Time.
#include "fields/dialogs/date_time_dialog.h"
#include "fields/dialogs/insert_field_dialog.h"
// Insert > Formula.
#include "fields/dialogs/formula_dialog.h"
// Insert > Bookmark.
#include "fields/dialogs/bookmark_dialog.h"
// Setting, removing and following hyperlinks.
#include "fields/hyperlink_following.h"
// The go-to dialog lists the bookmarks and the places of fields and notes it
// goes to.
#include "fields/bookmark_places.h"
#include "fields/go_to_position.h"
