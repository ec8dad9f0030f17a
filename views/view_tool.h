// Interim service: selecting a view's mouse tool, until the document views' tools are built.
#pragma once

struct DocumentView;

// Selects the view's mouse tool (1 to 5 edit text); capture is for the
// drawing tools that follow the pen at once.
void SetViewTool(DocumentView* view, int tool, int capture);
