// The sections of the pages a selection covers: their merged record (a field
// where they differ is not set) and a change written into every one of them
// with undo.
#pragma once
#include <cstdint>

struct DocumentView;
struct Section;

// Undo types of section changes.
constexpr int32_t kUndoTypePageSetup = 74;
constexpr int32_t kUndoTypeSectionDialog = 100;

// The first and last page of the selection, in order.
void SelectionPageRange(const DocumentView* view, int32_t* first, int32_t* last);
// Sets in `merged` every field where `section` differs to not set.
void MergeSectionInto(Section* merged, const Section* section);
// Writes the fields of the change that are set into the section.
void ApplyChangeToSection(Section* section, const Section* change);
// 1; the merged record of the sections of the selection's pages.
int GetSelectionSectionFormat(DocumentView* view, Section* out);
// 1, or 0 when the undo step cannot be recorded (nothing changed then).
// Undo type 0 records none.
int ApplySectionChange(DocumentView* view, const Section* change, int32_t undoType);
// What follows a change of the section table: the main text laid out anew,
// the view's controls, zoom and scroll bars brought up to date.
void RefreshAfterSectionChange(DocumentView* view);
// The first page record of the main text takes section 0's page.
void SyncFirstPageRecord(DocumentView* view, bool withGutter);
