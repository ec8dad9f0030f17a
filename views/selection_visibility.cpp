/*
 * Any nonzero value counts as shown; nothing is repainted here.
 */
#include "views/selection_visibility.h"

#include "views/document_view.h"

void SetSelectionVisible(DocumentView* view, int show) { view->selectionShown = show ? 1 : 0; }
