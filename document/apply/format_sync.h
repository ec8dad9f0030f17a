// Requests that a view's character and paragraph format controls follow the
// text at its cursor.
#pragma once

struct DocumentView;

void RequestCharFormatSync(DocumentView* view);
void RequestParaFormatSync(DocumentView* view);
