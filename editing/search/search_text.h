// Searching a view's document for a text with class codes, for formats, or
// for both: the request record of the find dialogs and the entry points.
#pragma once
#include <cstdint>

#include "editing/search/search_patterns.h"

struct CharFormat;
struct DocumentView;
struct ParaFormat;
struct ParagraphDialogState;

struct FindOptions {
    DocumentView* view;  // its cursor is where the search starts
    CharFormat* findCharFormat;
    int32_t useFindCharFormat;
    CharFormat* replaceCharFormat;
    int32_t useReplaceCharFormat;
    ParaFormat* findParaFormat;
    int32_t useFindParaFormat;
    ParaFormat* replaceParaFormat;
    int32_t useReplaceParaFormat;
    int32_t found;  // the selection holds the hit of the last search
    int32_t fromReplacePage;
    int32_t searchOnOpen;
    ParagraphDialogState* findParaDetails;
    ParagraphDialogState* replaceParaDetails;
    int32_t ignoreCase;
    int32_t allFlows;
    int32_t wholeWords;
    int32_t backwards;
    int32_t fromFlowStart;  // start at the flow's start (its end when backwards)
    char findText[kSearchTextSize];
    char formatDescription[kSearchTextSize];
};

// 1 when a hit is selected and scrolled into sight; 0 when nothing was found
// (the selection is as it was).
int SearchText(FindOptions* options, const char* text);
// Lays out the text up to the selected hit when it lies beyond the laid-out
// part, scrolls it into sight (a text hit as wide as it is on its row) and
// shows the selection; 1, or 0 when its place cannot be found.
int ShowFoundSelection(DocumentView* view, int textHit, int scrollMode);
// Scans the view's flow and, by the options, the flows after it until a hit
// or the end; 1 found.
int SearchFlows(DocumentView* view, const char* pattern, const CharFormat* charFormat, const ParaFormat* paraFormat,
                const ParagraphDialogState* details, int ignoreCase, int wholeWords, int backwards, int allFlows,
                int showBusy);
