// The page that edits one line: its kind (none, single, double), width,
// second width, gap and colour, beside a sample of the result. The line
// sheet runs it alone for the outline of shapes, the footnote separator and
// the line of new shapes; sheets of their own add it with a title of theirs.
#pragma once
#include <cstdint>

#include "dialogs/tabbed_dialog_object.h"
#include "document/formats/borders.h"
#include "formatdialogs/borders_page.h"

struct Document;
struct DrawItemRecord;

// The page's field records.
enum LineColorRecord {
    kLineKindRecord,
    kLineWidthLabelRecord,
    kLineWidthRecord,
    kLineSecondWidthLabelRecord,
    kLineSecondWidthRecord,
    kLineGapRecord,
    kLineColourRecord,
    kLineSampleRecord,
    kLineColorRecordCount
};

// Control ids of the page.
constexpr int kLineKindId = 10;
constexpr int kLineWidthId = 12;
constexpr int kLineSecondWidthId = 14;
constexpr int kLineGapId = 15;
constexpr int kLineColourId = 17;
constexpr int kLineSampleId = 18;

class LineColorPage : public PageObject {
public:
    LineColorPage();
    int Create() override;
    int DataToControls() override;
    int ControlsToData() override;
    LRESULT DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    Document* document;
    Border* caller;  // written when the sheet commits
    int16_t widthList[kStandardWidthCount];
    Border line;       // the line as edited
    uint32_t titleId;  // 0: the page keeps its template's title

private:
    void EnableByKind();
    void TakeField(int record);
    void OnKindChanged();
    void Changed();
    void DrawSample(const DrawItemRecord* item);
    void DrawItem(const DrawItemRecord* item);

    HWND pageWindow;
};

void InitLineColorPage(LineColorPage* page, Document* document, Border* line, uint32_t titleId);
