// The statistics page of the document properties: what the view's selection
// or its document holds, counted once, when the page is first shown.
#pragma once
#include <cstdint>

#include "dialogs/tabbed_dialog_object.h"

struct DocumentView;
struct StatisticsCounts;

// The records of the page's field table.
constexpr int kStatisticsRecordCount = 17;
constexpr int kStatisticsHeadingRecord = 12;

class StatisticsPage : public PageObject {
public:
    explicit StatisticsPage(DocumentView* view = nullptr);
    LRESULT DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    // Counts and shows the results; computed tells whether the counts stand.
    void ComputeStatistics(HWND page);

    DocumentView* view;
    int32_t computed;
    int32_t shown;  // the texts went to the controls
};

// The 16 values of the page's records (the heading record stays empty), as
// its texts show them.
void StatisticsTexts(const StatisticsCounts& counts, char texts[kStatisticsRecordCount][16]);
