// Outline levels of paragraphs: headings take the heading style of their
// level, and the outline view hides and shows the levels below a heading.
#pragma once
#include <cstdint>

#include "resources/resource_ids.h"

struct Document;
struct Paragraph;

// Paragraph::flags2
constexpr uint16_t kOutlineLevelBits = 0x000F;  // the level of the paragraph's format
constexpr uint16_t kOutlineHidden = 0x0020;     // hidden in the outline view

// Body text counts as this level when branches are walked.
constexpr int kBodyTextBranchLevel = 10;

// The paragraph takes the heading style of the level (its own direct
// formatting is replaced) and is laid out anew; 1, or 0 when the style
// cannot be found or made.
int SetParagraphOutlineLevel(Document* document, Paragraph* paragraph, int level);
// The level a paragraph of level `current` gets from an outline command.
int OutlineLevelAfterCommand(int command, int current);
// From first up to, not including, stop (NULL: the end) and never the final
// paragraph: levels deeper than `level` and body text are hidden (level 0:
// none); without keep the others are shown again.
void HideOutlineLevels(Paragraph* first, Paragraph* stop, int level, bool keep);
// A paragraph's level for the branch walk: body text is the deepest.
int BranchLevel(const Paragraph* paragraph);
// The paragraph that ends the branch of first, whose selection ends with
// selectionEnd: the first one after the selection no deeper than the
// shallowest level seen; NULL at the end.
Paragraph* OutlineBranchEnd(Paragraph* first, Paragraph* selectionEnd);
// The level that shows one more level of the branch (0: all of it).
int ExpandedBranchLevel(Paragraph* first, Paragraph* stop);
// The level that hides the deepest visible level of the branch.
int CollapsedBranchLevel(Paragraph* first, Paragraph* stop);

struct DocumentView;
struct TextFlow;

// Commands 7736 to 7738 on the selected paragraphs of the main text; 1 or 0.
int ChangeOutlineLevel(DocumentView* view, int command);
// Commands 5925 to 5928: the heading style of the level (0 body text; the
// styles of the levels above are made too) for the selected paragraphs.
int ApplyHeadingStyle(Document* document, DocumentView* view, TextFlow* flow, int level);

// The outline view: levels deeper than `level` (0: none) and body text are
// hidden from first up to stop (NULL: the whole text); with keep nothing is
// shown again. The selection is moved out of hidden paragraphs. 1.
int SetOutlineVisibility(DocumentView* view, Paragraph* first, Paragraph* stop, int level, bool keep);
// Commands 7741 to 7750: levels 1 to 9 shown, 0 all.
int ShowOutlineLevels(DocumentView* view, int level);
// Commands 7739 and 7740 on the branch of the selection: one more level
// shown, or the deepest shown level hidden; 0 outside the main text.
int ExpandOutline(DocumentView* view);
int CollapseOutline(DocumentView* view);
// A tap on a heading's marker: the next level below it (bit 0x10 of flags:
// all of them) shown, or everything below it hidden.
int ToggleOutlineBranch(DocumentView* view, int flags);
// Moves a cursor or anchor out of hidden paragraphs; 0 when the view is in
// a flow that no main-text paragraph holds.
int KeepSelectionVisible(DocumentView* view);
// A double tap in the outline view: the heading at the point with everything
// below it selected. 1.
int SelectOutlineBranch(TextFlow* flow, DocumentView* view, int32_t x, int32_t y);
