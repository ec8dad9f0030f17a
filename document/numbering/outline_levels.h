// Outline levels of paragraphs: headings take the heading style of their
// level, and the outline view hides and shows the levels below a heading.
#pragma once
#include <cstdint>

struct Document;
struct Paragraph;

// Paragraph::flags2
constexpr uint16_t kOutlineLevelBits = 0x000F;  // the level of the paragraph's format
constexpr uint16_t kOutlineHidden = 0x0020;     // hidden in the outline view

// Commands that move paragraphs between the levels.
constexpr int kCommandOutlineUp = 7736;
constexpr int kCommandOutlineDown = 7737;
constexpr int kCommandOutlineBody = 7738;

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
