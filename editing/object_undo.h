// Interim service: undo steps of selected objects (not recorded), until the copying of objects is built.
// Undo steps that snapshot the selected objects before they change.
#pragma once
#include <cstdint>

struct DocumentView;

// 1 when the change may go ahead (a snapshot was made and committed), 0 when
// it must stop.
int SaveSelectedObjectsUndo(DocumentView* view, int32_t type);
// The undo step listing the view's selected objects (a frame drawn with the
// frame tool); 1 when the change may stand.
int SaveSelectedObjectListUndo(DocumentView* view, int32_t type);
