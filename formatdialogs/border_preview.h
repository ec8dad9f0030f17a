// The picture of the borders being edited on the borders page: a sample box
// or two sample paragraphs with their lines at about their real thickness and
// colour. Tapping a line selects it, tapping inside the sample selects the
// four outer lines; small arrows show the selection.
#pragma once
#include <cstdint>

#include "dialogs/window_object.h"
#include "document/formats/borders.h"

struct Document;
struct DrawingContext;

// What the preview shows.
enum BorderPreviewMode : int32_t {
    kPreviewBox = 0,        // four sides: frames, pictures, cells
    kPreviewParagraph = 1,  // four sides and the line between paragraphs
    kPreviewRectangle = 2,  // one outline for every side, no selection
    kPreviewEllipse = 3,
};

// Selection bits, one a line.
constexpr int32_t kSelectBetween = 0x10;
constexpr int32_t kSelectTop = 0x08;
constexpr int32_t kSelectBottom = 0x04;
constexpr int32_t kSelectLeft = 0x02;
constexpr int32_t kSelectRight = 0x01;
constexpr int32_t kSelectOuter = 0x0F;

// The lines, in the order of the selection bits from the highest.
enum PreviewLine { kLineBetween, kLineTop, kLineBottom, kLineLeft, kLineRight, kPreviewLineCount };

// The control's id in the page templates.
constexpr int kBorderPreviewId = 17;

// Hit geometry written by painting, in client pixels.
struct PreviewGeometry {
    int32_t outerLeft, outerTop, outerRight, outerBottom;  // the frame grown by the line widths
    int32_t frameLeft, frameTop, frameRight, frameBottom;  // the sample grown by the distances
    int32_t zoneTop, zoneBottom;                           // the gap between the sample paragraphs
};

// Owned by the borders page, which edits the lines; the preview draws from
// it and writes its selection into it.
struct BorderPreviewData {
    Document* document;
    int32_t mode;
    int32_t selection;
    Border lines[kPreviewLineCount];
    uint16_t extraWord;       // follows the four sides of a block; carried through
    FieldRecord* fieldTable;  // the page's: the distance and extent fields
    PreviewGeometry hits;
};

// Pixels of a line width in 1/1200 inch, one a point: an unset width counts 2.
int32_t LinePixels(int16_t width);
// A band as drawn: 0 for no width, else at least 1 pixel.
int32_t LineBandPixels(int16_t width);
// The whole line: 0 without a line, the parts of a double line added.
int32_t BorderPixels(const Border* border);
// A line whose kind or one of the widths it needs is not known.
bool IsMixedLine(const Border* border);

class BorderPreview : public ChildWindowObject {
public:
    BorderPreview();
    WindowObject* LateInit(WindowObject* argument) override;
    LRESULT DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The selection after a tap at x, y (shift: toggles within the
    // selection); notifies the parent when it changed.
    void Click(int32_t x, int32_t y, WPARAM keys);
    void Paint(DrawingContext* context, const RECT& client);

    BorderPreviewData* data;
    int32_t pageIndex;
};

// Registers the window class "VLBDRDLG" and loads the arrows; 1 when the
// class is there.
int RegisterBorderPreviewClass();
