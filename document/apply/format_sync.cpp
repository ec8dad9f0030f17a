#include "document/apply/format_sync.h"

#include "document/model/document_hooks.h"
#include "document/model/document_view.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"

// The idle step that refreshes the controls reads these marks; the main
// frame gets the next idle step so that it comes even when nothing else waits.
// Whatever moves the cursor asks for the character controls, so the status
// fields of the view that shows them follow it too.
void RequestCharFormatSync(DocumentView* view) {
    view->charFormatStale = 1;
    NoteViewFormatsChanged(view);
    SetIdleTargetWindow(TheProgramFacts()->frameWindow);
}

void RequestParaFormatSync(DocumentView* view) {
    view->paraFormatStale = 1;
    SetIdleTargetWindow(TheProgramFacts()->frameWindow);
}
