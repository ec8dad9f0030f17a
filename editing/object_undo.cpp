// Interim service: undo steps of selected objects (not recorded), until the copying of objects is built.
#include "editing/object_undo.h"

// Objects cannot be copied yet, so their changes go ahead without an undo step.
int SaveSelectedObjectsUndo(DocumentView*, int32_t) { return 1; }
int SaveSelectedObjectListUndo(DocumentView*, int32_t) { return 1; }
