// Edit > Go To: the cursor follows a page, a section, a bookmark, a footnote
// reference, a footnote text or a named object as soon as it is chosen, and
// Previous and Next step through the targets of the kind; Cancel puts the
// selection back where it was.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;

// 1 when the dialog could be shown.
int RunGoToDialog(DocumentView* view);
// The sections in use of the document's section table.
int32_t CountSections(const Document* document);
