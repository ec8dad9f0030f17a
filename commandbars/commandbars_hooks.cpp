/*
 * Connects the command bars to the resource, status text, message loop, document, undo, strip item
 * and modal dialog code by registering functions those subsystems call back. Most hooks are
 * command bar functions passed on unchanged; the message loop gets a local wrapper that tests for
 * edit field keys before the key table.
 */
#include "commandbars/commandbars_hooks.h"

#include "base/resources/resource_file.h"
#include "commandbars/keys/document_key_table.h"
#include "commandbars/keys/edit_field_keys.h"
#include "commandbars/keys/key_table.h"
#include "commandbars/keys/shortcut_variant.h"
#include "commandbars/strips/modal_strips.h"
#include "commandbars/strips/status_strips.h"
#include "commandbars/strips/strip_item_messages.h"
#include "commandbars/strips/strip_list.h"
#include "controls/core/strip_item_hooks.h"
#include "dialogs/dialog_running.h"
#include "document/model/document_hooks.h"
#include "editing/undo/undo_commands.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/status_text.h"

namespace {

// An edit field's own key returns 0 before LookUpKey runs, so it neither finds a binding nor uses
// up a waiting prefix.
uint16_t CommandOfLoopKey(const KeyTable* table, ModifiedKey key) {
    if (IsEditFieldKey(key)) return 0;
    return LookUpKey(table, key);
}

}  // namespace

void RegisterCommandbarsHooks() {
    SetResourceFileHooks({ApplyShortcutVariant});
    SetStatusTextHooks({ShowStatusInStrips});
    SetMessageLoopHooks({CommandOfLoopKey});
    SetDocumentKeyTableHooks({CopyAppKeyTable, FreeDocumentKeyTable});
    SetUndoListHooks({BroadcastToStrips});
    SetStripItemHooks({SendStripItemMessage, SetStripButtonHot});
    SetModalDialogHooks({EnableStripsForModal});
}
