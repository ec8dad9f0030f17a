/*
 * Hands the lower layers the object functions they call through hooks, so that they need not
 * include the headers of this layer.
 */
#include "objects/interface/objects_interface_hooks.h"

#include "document/model/document_hooks.h"
#include "editing/undo/undo_perform.h"
#include "layout/painter/view_painter.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/interface/link_tool.h"
#include "objects/interface/object_command_states.h"
#include "objects/interface/object_groups.h"
#include "objects/interface/selection/object_selection.h"
#include "objects/model/object_placement.h"

void RegisterObjectsInterfaceHooks() {
    // The entries are matched by position, so their order has to follow the fields of the hook
    // structure.
    SetDocumentObjectHooks(
        {DestroyObject, ReleaseObjectHeapData, UpdateObjectCommandStates, SelectViewObject, InvalidateObject});
    SetLinkLineHooks({DrawLinkLineOnPage});
    SetGroupUndoHooks({RedoGrouping, UndoGrouping});
}
