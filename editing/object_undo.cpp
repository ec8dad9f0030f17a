// Interim service: undo steps listing selected objects (not kept), until the undo record families are built.
#include "editing/object_undo.h"

// Undoing such a step removes the listed objects, which is not built yet: a
// step that could not be undone is not offered.
int SaveSelectedObjectListUndo(DocumentView*, int32_t) { return 1; }
