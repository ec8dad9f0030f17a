// The scans of one text flow for a search pattern or for formats, forward
// and backward from a view's cursor. A hit becomes the view's selection; an
// object met on the way is entered and scanned as a flow of its own.
#pragma once
#include <cstdint>

struct CharFormat;
struct DocumentView;
struct ParaFormat;
struct Paragraph;
struct ParagraphDialogState;

// 1 hit selected, 0 no hit in the view's current flow, -1 stop (an object
// entered on the way belongs to the flow where the searching began).
int FindTextForward(DocumentView* view, const char* pattern, const CharFormat* charFormat, const ParaFormat* paraFormat,
                    const ParagraphDialogState* details, int ignoreCase, int wholeWords);
int FindTextBackward(DocumentView* view, const char* pattern, const CharFormat* charFormat,
                     const ParaFormat* paraFormat, const ParagraphDialogState* details, int ignoreCase, int wholeWords);
int FindFormatForward(DocumentView* view, const CharFormat* charFormat, const ParaFormat* paraFormat,
                      const ParagraphDialogState* details);
int FindFormatBackward(DocumentView* view, const CharFormat* charFormat, const ParaFormat* paraFormat,
                       const ParagraphDialogState* details);
// Selects bytes start to end of a paragraph of the view's flow as a forward
// hit (anchor at the start), marking the ends that lie beyond the laid-out
// part of the flow; 1.
int SelectFoundRange(DocumentView* view, Paragraph* paragraph, uint16_t start, uint16_t end);
