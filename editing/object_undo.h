// Interim service: undo steps listing selected objects (not kept), until the undo record families are built.
// The undo step listing the view's selected objects (a frame drawn with the
// frame tool), undone by removing them again.
#pragma once
#include <cstdint>

struct DocumentView;

// 1 when the change may stand.
int SaveSelectedObjectListUndo(DocumentView* view, int32_t type);
