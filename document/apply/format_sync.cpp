#include "document/apply/format_sync.h"

#include "views/views.h"

// The idle step that refreshes the controls reads these marks.
void RequestCharFormatSync(DocumentView* view) { view->charFormatStale = 1; }
void RequestParaFormatSync(DocumentView* view) { view->paraFormatStale = 1; }
