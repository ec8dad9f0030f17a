// What the lower subsystems call in the format dialogs. Code below them
// includes this header only, never their inner headers.
#pragma once

// Page-object lists are placed anew after a page-size change; undo steps of
// section changes are taken and freed.
#include "formatdialogs/section_page_lists.h"
#include "formatdialogs/section_undo.h"
// The paragraph commands run the paragraph dialog.
#include "formatdialogs/paragraph_dialog.h"
// The find and replace dialog picks the styles to find and to put in.
#include "formatdialogs/style_pick_dialogs.h"
// The document commands run the print dialogs.
#include "formatdialogs/print_dialogs.h"
// The print job frees the page list the print dialog made.
#include "formatdialogs/page_ranges.h"
// The find and replace dialog edits the formats to find and to put in.
#include "formatdialogs/character_format_sheet.h"
// The save-as dialog asks for the document information.
#include "formatdialogs/document_info_dialog.h"
// File > Properties... runs the document properties.
#include "formatdialogs/document_properties.h"
// The shading commands of the views edit fills in the shading dialog.
#include "formatdialogs/shading_dialog.h"
// Cells, objects and paragraphs edit their lines in the borders dialog.
#include "formatdialogs/borders_sheet.h"
// The section and page setup commands run the section and page size dialogs.
#include "formatdialogs/page_size_dialog.h"
#include "formatdialogs/section_dialog.h"
// The View menu switches the formatting marks and the guides.
#include "formatdialogs/view_option_commands.h"
// View > Zoom... runs the zoom dialog.
#include "formatdialogs/zoom_dialog.h"
// Insert > Symbol... runs the symbol dialog.
#include "formatdialogs/symbol_dialog.h"
// The line commands of objects run the line and colour sheet; the rule
// dialog moves its values through the value helpers.
#include "formatdialogs/dialog_values.h"
#include "formatdialogs/line_color_sheet.h"
