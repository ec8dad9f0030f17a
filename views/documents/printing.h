// The print job of a document: page ranges, odd and even pages, reverse
// order and copies, the abort dialog, and printing a file by name.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct DocumentView;
struct DrawingContext;
struct PrintSettings;

// Print flags (PrintSettingsRecord::flags).
constexpr int32_t kPrintMerge = 0x01;
constexpr int32_t kPrintAtOnce = 0x04;  // no print options dialog
constexpr int32_t kPrintEvenPages = 0x08;
constexpr int32_t kPrintOddPages = 0x10;
constexpr int32_t kPrintReverse = 0x20;
constexpr int32_t kPrintSkipFirstPass = 0x40;

constexpr int32_t kPrintUseRangeList = -1;

// PrintSettingsRecord::mergeMode: the shown record, all, the selected ones, a range.
constexpr int32_t kMergeShownRecord = 0;
constexpr int32_t kMergeAllRecords = 1;
constexpr int32_t kMergeSelectedRecords = 2;
constexpr int32_t kMergeRecordRange = 3;

// PrintSettingsRecord::rangeKind
constexpr int32_t kPrintAllPages = 0;
constexpr int32_t kPrintCurrentPages = 1;
constexpr int32_t kPrintPageList = 2;

struct PageRange {
    int32_t first;
    int32_t last;
    PageRange* next;
};

// What a print job prints; the print options dialog edits it.
struct PrintSettingsRecord {
    int32_t copies;
    int32_t rangeKind;  // kPrintAllPages, kPrintCurrentPages, kPrintPageList
    int32_t firstPage;  // 1-based; kPrintUseRangeList: the ranges
    int32_t lastPage;
    PageRange* ranges;
    int32_t draft;
    int32_t collate;
    int32_t documentOption;  // the document's print option (first flag word 0x20)
    int32_t mergeMode;
    int32_t firstRecord;
    int32_t lastRecord;
    int32_t flags;  // kPrint*
};

// 1 printed (or nothing to print), 0 cancelled or failed.
int PrintDocument(DocumentView* view, HWND disable, HWND abortOwner, int reserved, int32_t flags,
                  const PrintSettingsRecord* settings);
// Loads the file into a document of its own and prints it; 0 when it cannot
// be loaded or printing is not allowed.
int PrintFile(HWND owner, const char* path, int reserved, int32_t flags);
// Commands 5613 and 5614 (flags 0 and kPrintMerge), and 5621 (print at once).
int PrintViewCommand(DocumentView* view, int flags);
int PrintDirectCommand(DocumentView* view);
// One page into the job (opened first when NULL); the job, or NULL after a failure.
DrawingContext* PrintPage(DrawingContext* job, Document* document, DocumentView* view, int page,
                          const char* printerName, PrintSettings* jobSettings);
// The driver's question between bands: 1 go on, 0 abort.
int PrintAbortProc();
// While a page is painted for the printer.
int32_t& PagePrinting();
