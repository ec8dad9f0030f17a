// The result carrier of the paragraph dialogs: the format a run started from
// and the records its sub-dialogs chose, each NULL when not chosen. The
// caller zeroes it before a run and releases it with FreeParagraphDialogState.
#pragma once
#include <cstdint>

#include "document/formats/para_formats.h"
#include "editing/formatting/para_apply.h"

struct BorderSet;
struct CharFormat;
struct DocumentView;
struct NumberingFormat;
struct TabStopSet;

struct ParagraphDialogState {
    DocumentView* view;
    ParaFormat formatCopy;
    CharFormat* charFormat;  // the paragraph's default character format
    TabStopSet* tabSet;
    NumberingFormat* numbering;
    BorderSet* borderSet;
    ParagraphBaseFormat* dropCap;   // from the document's pool
    CharFormat* dropCapCharFormat;  // from the document's pool
    void* tabsExtra;                // the tabs dialog's clear list
    int32_t kind;
    int32_t styleMode;
    int32_t styleStored;
    int32_t searchFlag;
    int32_t noStyle;
    int32_t textWidth;
    int32_t textHeight;
    int32_t leftMargin;
    int32_t rightMargin;
    int32_t styleIndex;
    char styleName[kParaStyleNameSize];
};

// The chosen records as the change requests that accompany a paragraph
// change (the state keeps owning them).
ParagraphChangeParts ParagraphChangePartsOf(const ParagraphDialogState* state);

// Frees every chosen record and clears its pointer; safe on an empty state.
ParagraphDialogState* FreeParagraphDialogState(ParagraphDialogState* state);
