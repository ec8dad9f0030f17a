// The page that edits border lines everywhere: around and between
// paragraphs, the four sides of frames, pictures and cells, and the outline
// of rectangles and ellipses. The user selects lines in the preview; the
// kind, widths, gap and colour fields act at once on every selected line.
#pragma once
#include <cstdint>

#include "dialogs/tabbed_dialog_object.h"
#include "document/formats/borders.h"
#include "formatdialogs/border_preview.h"

struct BrushRecord;
struct Document;
struct DrawingContext;
struct DrawItemRecord;

// The page's field records.
enum BordersPageRecord {
    kBordersColourRecord = 0,
    kBordersKindRecord = 3,
    kBordersWidthLabelRecord = 4,
    kBordersWidthRecord = 5,
    kBordersSecondWidthLabelRecord = 6,
    kBordersSecondWidthRecord = 7,
    kBordersGapLabelRecord = 8,
    kBordersGapRecord = 9,
    kBordersLeftDistanceRecord = 10,  // then top, right, bottom
    kBordersExtentRecord = 14,
    kBordersRecordCount
};

// Control ids of the page.
constexpr int kBordersColourId = 11;
constexpr int kBordersKindId = 18;
constexpr int kBordersWidthId = 20;
constexpr int kBordersSecondWidthId = 22;
constexpr int kBordersGapId = 24;
constexpr int kBordersExtentId = 10;
constexpr int kBordersFirstDistanceId = 12;  // left, top, right, bottom: 12 to 15

constexpr int kStandardWidthCount = 11;
// The height of an item of a line kind or width list, in pixels.
constexpr uint32_t kLineListItemHeight = 18;

class BordersPage : public PageObject {
public:
    BordersPage();
    int Create() override;
    int DataToControls() override;
    int ControlsToData() override;
    LRESULT DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    Document* document;
    Border* sides;    // mode 0: top, bottom, left, right and a word after them
    BorderSet* set;   // mode 1
    Border* outline;  // modes 2 and 3
    int32_t mode;
    int16_t widthList[kStandardWidthCount];
    BorderPreview preview;
    BorderPreviewData previewData;
    Border editLine;  // the common values of the selected lines
    int16_t distances[4];
    uint8_t extent;  // 1 to 3, 0 mixed

private:
    void EnableByKind();
    void SetOnSelected(const Border& change);
    void SetField(int record);
    void OnKindChanged();
    void OnSelectionChanged();
    void RepaintPreview();
    void DrawItem(const DrawItemRecord* item);

    HWND pageWindow;
};

void InitBordersPageForSides(BordersPage* page, Document* document, Border* sides);
void InitBordersPageForOutline(BordersPage* page, Document* document, Border* outline, int rectangle,
                               int32_t cornerWidth, int32_t cornerHeight);
void InitBordersPageForParagraph(BordersPage* page, Document* document, BorderSet* set);

// An owner-drawn item of a line list: the sample line beside its text; the
// text column is in dialog units.
void DrawLineSampleItem(DrawingContext* context, const RECT* rect, const Border* sample, const char* text, int selected,
                        int enabled, int focused, int32_t textColumn);
// An item of a line kind list (kindList nonzero) or of a width list, drawn
// as its line; the page window finds the kind's text.
void DrawLineListItem(const DrawItemRecord* item, HWND page, int kindList);
// The brush of a disabled line sample; one made for it goes to own, which
// the caller frees.
BrushRecord* DisabledLineBrush(BrushRecord** own);
// The bands of a line from left to right, centred in the rectangle's height.
void DrawLineBands(DrawingContext* context, int32_t left, int32_t right, const RECT& rect, const Border* sample,
                   BrushRecord* brush);
// The standard line widths, in 1/1200 inch; an index outside them has none.
int16_t StandardLineWidth(int32_t index);
