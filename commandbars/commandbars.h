// What the lower subsystems call in the command bars. Code below them
// includes this header only, never their inner headers.
#pragma once

// Key tables: documents and views own a copy.
#include "commandbars/keys/document_key_table.h"
#include "commandbars/keys/key_table.h"
// The views keep menu items in step with the command states.
#include "commandbars/menus/menu_labels.h"
// Opening the resource file of another language adjusts the default shortcuts.
#include "commandbars/keys/shortcut_variant.h"
// The undo and redo lists live on the control strips; strip items follow the
// command states.
#include "commandbars/strips/strip_list.h"
// A combobox whose drop-down closes ends the hot look of its strip item;
// colour lists of control strips read their entries; the document commands
// give the main frame its title.
#include "commandbars/strips/strip_item_messages.h"
// The views put the focus into a strip's list field and measure the font list
// again after the fonts changed.
#include "commandbars/strips/strip_activation.h"
// The font lists draw their entries with the icon of a style or a font.
#include "commandbars/strips/icon_list_items.h"
// The views run the user tools and the keyboard dialogs by their commands.
#include "commandbars/keys/keyboard_dialogs.h"
#include "commandbars/user_tools.h"
// The main routine installs the command catalogue and the keyboard at start
// and frees the maps at shut-down; it registers the strip and tooltip classes
// and makes the strips; the main frame lays the docked strips out, shows the
// strips of its context, draws owner-drawn menus and runs the commands of
// strips, the strip manager and customising; the floating strips are
// disabled while a modal dialog runs.
#include "commandbars/command_catalogue.h"
#include "commandbars/keys/keyboard_map.h"
#include "commandbars/menus/menu_drawing.h"
#include "commandbars/strips/strip_customise.h"
#include "commandbars/strips/strip_docking.h"
#include "commandbars/strips/strip_layout_file.h"
#include "commandbars/strips/strip_manager.h"
#include "commandbars/strips/tooltips.h"
// The document commands put a document's menu, keys and strips on the main frame.
#include "commandbars/menus/frame_menus.h"
// The views and the shell keep the strips, the menu on the frame and the
// active key table in the command bars' record.
#include "commandbars/command_bar_record.h"
