// Shapes made as the user makes them: a band pulled with a drawing tool on
// the view's page and the tool's shape made of it.
#pragma once
#include <cstdint>

struct DocObject;
struct Document;
struct DocumentView;

// The tool's band pulled from the page point (x, y) to (x + dx, y + dy), the
// pen's keys held on the way.
void PullBand(Document* document, DocumentView* view, int tool, int32_t x, int32_t y, int32_t dx, int32_t dy,
              uint32_t keys = 0);
// The tool's shape made of a band pulled as PullBand does: the new object
// (the last of the document's list), NULL when none was made.
DocObject* PullShape(Document* document, DocumentView* view, int tool, int32_t x, int32_t y, int32_t dx, int32_t dy);
