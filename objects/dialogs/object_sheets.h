// The property sheets of text frames, lines, rectangles, ellipses and groups, each run on
// one object of the view; nonzero when the user confirmed and the object
// took the values. The sheets record no undo step: their caller does.
#pragma once
#include <cstdint>

struct Document;
struct DocObject;
struct DocumentView;

// The standard line widths in 1/1200 inch: a hairline and about 0.5, 1,
// 1.5, 2, 2.5, 3, 4, 6, 8 and 12 points.
constexpr int kStandardLineWidthCount = 11;
extern const int16_t kStandardLineWidths[kStandardLineWidthCount];

int RunTextFrameSheet(Document* document, DocumentView* view, DocObject* frame);
int RunLineObjectSheet(Document* document, DocumentView* view, DocObject* line);
// rectangle: 1 for a rectangle, 0 for an ellipse.
int RunShapeObjectSheet(Document* document, DocumentView* view, DocObject* shape, int rectangle);
int RunGroupObjectSheet(Document* document, DocumentView* view, DocObject* group);
