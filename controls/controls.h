// What the lower subsystems call in the control toolkit. Code below it
// includes this header only, never its inner headers.
#pragma once

// The main routine registers the control classes and loads the icons every list shares;
// the main frame closes an open drop-down list when the pen presses on it.
#include "controls/button/button_core.h"
#include "controls/combobox/combo_box_window.h"
#include "controls/combobox/open_drop_down.h"
#include "controls/edit/edit_core.h"
#include "controls/listbox/list_box_window.h"
// The template dialog lists folders as a tree and reads its items' paths.
#include "controls/listbox/list_tree.h"
#include "controls/listheader/list_header_window.h"
#include "controls/scrollbar/scroll_bar_core.h"
#include "controls/spin/spin_window.h"
#include "controls/static/static_core.h"

// Dialogs of the lower subsystems fill lists and read list headers by their
// messages, and cut texts to their columns with dots.
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_messages.h"
#include "controls/listbox/list_box_core.h"
#include "controls/listheader/fit_text.h"
#include "controls/listheader/list_header_core.h"
// The format strip's colour lists are filled and drawn as the dialogs' are;
// their more-colours entry opens the colour dialog.
#include "controls/colorlist/color_dialog.h"
#include "controls/colorlist/color_list.h"
#include "controls/colorlist/color_model.h"
// The shell sets the cursor and the background picture of dialog controls.
#include "controls/core/control_look.h"
// The shell starts the strip buttons' and the list headers' pen state again
// with its own records.
#include "controls/button/strip_button_state.h"
#include "controls/listheader/header_pen_mode.h"
