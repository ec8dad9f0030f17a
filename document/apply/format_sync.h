// Requests that a view's character and paragraph format controls follow the
// text at its cursor.
#pragma once

struct Document;
struct DocumentView;

void RequestCharFormatSync(DocumentView* view);
void RequestParaFormatSync(DocumentView* view);
// The idle step for the paragraph controls: the selection's paragraph format
// into the horizontal ruler; clears the request.
void SyncParaFormatControls(Document* document, DocumentView* view);
