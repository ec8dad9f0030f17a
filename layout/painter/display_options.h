// Program-wide options that decide what the views show: formatting marks,
// boundaries, guides, spelling marks and how much is redrawn around a row.
#pragma once
#include <cstdint>

// `viewOptions`
constexpr uint32_t kViewFrameBoundaries = 0x0002;
constexpr uint32_t kViewGridLines = 0x0008;
constexpr uint32_t kViewHorizontalRuler = 0x0010;
constexpr uint32_t kViewVerticalRuler = 0x0020;
constexpr uint32_t kViewHideGuides = 0x0080;
constexpr uint32_t kViewParagraphMarks = 0x0100;
constexpr uint32_t kViewTabMarks = 0x0200;
constexpr uint32_t kViewBlanks = 0x0400;
constexpr uint32_t kViewAllMarks = 0x0800;
constexpr uint32_t kViewOleBoundaries = 0x2000;
constexpr uint32_t kViewTextBoundaries = 0x4000;

// `editOptions`: the general options.
constexpr uint32_t kGeneralKeepBackup = 0x0001;
constexpr uint32_t kGeneralNewDocumentWindow = 0x0002;
constexpr uint32_t kGeneralAutosave = 0x0100;
constexpr uint32_t kGeneralAskDocumentInfo = 0x0800;
// Typing aids: corrections and text modules while typing.
constexpr uint32_t kGeneralTypingAids = 0x0004;
constexpr uint32_t kGeneralModuleExpansion = 0x0008;

// `editOptions`: spelling.
constexpr uint32_t kEditBackgroundSpelling = 0x1000;
constexpr uint32_t kEditHideSpellClass1 = 0x2000;
constexpr uint32_t kEditShowSpellClass2 = 0x4000;

struct DisplayOptions {
    uint32_t viewOptions;
    uint32_t editOptions;
    int32_t redrawLevel;        // 0, 1 or 2: how much around a new row is drawn again
    int32_t pendingStatusText;  // a text number the status field shows later, 0 none
    int32_t pictureQuestions;   // nesting count of the missing-picture question
};

// The record; the redraw level starts at 1, as the settings default it.
DisplayOptions* TheDisplayOptions();
