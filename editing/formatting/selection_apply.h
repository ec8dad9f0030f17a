// Format changes of a view's selection: the text range, the block of table
// cells, or with a caret the format the next typed text takes.
#pragma once
#include <cstdint>

struct CharFormat;
struct Document;
struct DocumentView;
struct ParaFormat;
struct ParagraphChangeParts;
struct TextFlow;
struct TextPosition;

// Attribute numbers of ApplyCharAttribute.
enum CharAttribute {
    kCharAttrStyle = 0,
    kCharAttrFont = 1,
    kCharAttrSize = 2,
    kCharAttrColour = 3,
    kCharAttrRaised = 6,  // raised size and (second value) offset
    kCharAttrWeight = 7,
    kCharAttrUnderline = 8,
    kCharAttrItalic = 10,
    kCharAttrStrikeOut = 11,
    kCharAttrCapitals = 12,
    kCharAttrSmallCaps = 13,
    kCharAttrMarked = 14,
    kCharAttrHyperlink = 15,
    kCharAttrBackground = 16,
    kCharAttrHidden = 17,
    kCharAttrBit14 = 18,
    kCharAttrLanguage = 19,
};

// Attribute numbers of ApplyParaAttribute.
enum ParaAttribute {
    kParaAttrFlags = 0,
    kParaAttrLeftIndent = 1,
    kParaAttrFirstIndent = 2,
    kParaAttrRightIndent = 3,
    kParaAttrLineSpacing = 4,
};

int ApplyCharAttribute(TextFlow* flow, DocumentView* view, int attribute, int value, int value2);
int ApplyCharFormatToSelection(TextFlow* flow, DocumentView* view, CharFormat* change, int mode);
// The earlier of cursor and anchor takes start, the other end; both step over
// the codes that stand at them.
void RestoreSelection(DocumentView* view, const TextPosition* start, const TextPosition* end);

int ApplyParaFormatToSelection(DocumentView* view, const ParaFormat* change, const ParagraphChangeParts* parts);
int ApplyParaStyle(Document* document, TextFlow* flow, DocumentView* view, int style);
int ApplyParaAttribute(DocumentView* view, int attribute, int value);
