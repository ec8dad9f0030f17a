// What the lower subsystems call in the command bars. Code below them
// includes this header only, never their inner headers.
#pragma once

// Key tables: documents and views own a copy.
#include "commandbars/document_key_table.h"
#include "commandbars/key_table.h"
// The views keep menu items in step with the command states.
#include "commandbars/menu_labels.h"
// Opening the resource file of another language adjusts the default shortcuts.
#include "commandbars/shortcut_variant.h"
// The undo and redo lists live on the control strips; strip items follow the
// command states.
#include "commandbars/strip_list.h"
// A combobox whose drop-down closes ends the hot look of its strip item;
// colour lists of control strips read their entries; the document commands
// give the main frame its title.
#include "commandbars/strip_item_messages.h"
// The views put the focus into a strip's list field and measure the font list
// again after the fonts changed.
#include "commandbars/strip_activation.h"
// The font lists draw their entries with the icon of a style or a font.
#include "commandbars/icon_list_items.h"
// The views run the user tools and the keyboard dialogs by their commands.
#include "commandbars/keyboard_dialogs.h"
#include "commandbars/user_tools.h"
// The main routine installs the command catalogue and the keyboard at start
// and frees the maps at shut-down; it registers the strip and tooltip classes
// and makes the strips; the main frame lays the docked strips out, shows the
// strips of its context, draws owner-drawn menus and runs the commands of
// strips, the strip manager and customising; the floating strips are
// disabled while a modal dialog runs.
#include "commandbars/command_catalogue.h"
#include "commandbars/keyboard_map.h"
#include "commandbars/menu_drawing.h"
#include "commandbars/strip_customise.h"
#include "commandbars/strip_docking.h"
#include "commandbars/strip_layout_file.h"
#include "commandbars/strip_manager.h"
#include "commandbars/tooltips.h"
// The document commands put a document's menu, keys and strips on the main frame.
#include "commandbars/frame_menus.h"
