// Guide lines: per page (or per section, for every page of it) a list of
// horizontal and a list of vertical positions, each a count followed by the
// positions in ascending order, kept in the document's pool.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;

constexpr int32_t kGuideMergeDistance = 7;  // a guide this close to another is the same guide
constexpr int32_t kNoGuide = 0x7FFF;
constexpr int32_t kSectionGuide = 0x8000;  // bit of a guide reference: the section's list
// HitTestGuides results
constexpr int kHitHorizontalGuide = 19;
constexpr int kHitVerticalGuide = 20;

// The list with the position added (possibly moved), the list unchanged when
// a guide lies within kGuideMergeDistance, NULL when out of memory.
int16_t* AddGuide(Document* document, int16_t* list, int32_t position);
// The entry moves in order; onto an existing position it merges with it.
int16_t* MoveGuideEntry(int16_t* list, int index, int32_t position);
int16_t* RemoveGuideEntry(int16_t* list, int index);
int16_t* RemoveGuideNear(int16_t* list, int32_t position);
int32_t GuidePosition(const int16_t* list, int index);
// The nearest guide within the tolerance (the first of equals), else kNoGuide.
int32_t SnapToGuide(int32_t value, const int16_t* list, int32_t tolerance);
// 1 added, 0 not (outside the page, or out of memory).
int AddHorizontalGuide(Document* document, int page, int32_t y);
int AddVerticalGuide(Document* document, int page, int32_t x);
// Moves a guide of the page (reference: index, with kSectionGuide for the
// section's list); off the page or out of the visible area it is removed. 1 done.
int MoveHorizontalGuide(Document* document, DocumentView* view, int page, int32_t reference, int32_t y);
int MoveVerticalGuide(Document* document, DocumentView* view, int page, int32_t reference, int32_t x);
// The guide of the page near (x, y) in page units: kHitHorizontalGuide,
// kHitVerticalGuide or 0; sets the guide reference and the drag rectangle.
int HitTestGuides(Document* document, DocumentView* holder, int page, int32_t x, int32_t y);
int32_t& GuideHitReference();
// Invalidates the one-pixel row (horizontal) or column of a guide of the page in the view.
void InvalidateGuideLine(DocumentView* view, int page, int32_t position, bool horizontal);
