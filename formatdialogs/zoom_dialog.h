// The zoom dialog: a percentage typed or picked, or one of the fitted zooms
// (whole page, page width, the previous zoom), applied to a view.
#pragma once

struct DocumentView;
struct TextFlow;

// View > Zoom...: 1 when a zoom was applied, 0 when cancelled or refused.
int RunZoomDialog(TextFlow* flow, DocumentView* view);
