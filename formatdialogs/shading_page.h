// The page that edits one fill: none, a percentage shade of a colour, or a
// hatch pattern in a foreground and a background colour, with swatches and a
// sample drawn with the document's own brushes. Rectangles, ellipses, text
// frames and tables add it to their sheets; the shading dialog runs it alone.
#pragma once
#include <cstdint>

#include "dialogs/tabbed_dialog_object.h"
#include "document/formats/borders.h"

struct Document;
struct DrawItemRecord;

// Field records of the page's table.
enum ShadingPageRecord {
    kShadingKindRecord,
    kShadingPercentRecord,
    kShadingPercentSwatchRecord,
    kShadingPatternSwatchRecord,
    kShadingForegroundRecord,
    kShadingBackgroundRecord,
    kShadingSampleRecord,
    kShadingBackgroundLabelRecord,
    kShadingRecordCount
};

// Control ids of the page.
constexpr int kShadingKindNone = 10;  // 11 percentage shade, 12 pattern
constexpr int kShadingPercentId = 13;
constexpr int kShadingFirstPercentSwatch = 114;  // 9 swatches: 0 to 100 % in eighths
constexpr int kShadingLastPercentSwatch = 122;
constexpr int kShadingFirstPatternSwatch = 123;  // 12 swatches: patterns 2 to 13
constexpr int kShadingLastPatternSwatch = 134;
constexpr int kShadingForegroundId = 135;
constexpr int kShadingBackgroundId = 136;
constexpr int kShadingSampleId = 138;

// The colour list's entry that stands for the special background -2.
constexpr int16_t kShadingSpecialBackground = -2;
constexpr int kShadingSpecialBackgroundEntry = 8;

class ShadingPage : public PageObject {
public:
    ShadingPage();
    int Create() override;
    int DataToControls() override;
    int ControlsToData() override;
    LRESULT DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    Document* document;
    uint32_t titleId;  // 0: the page keeps its template's title
    Shading copy;
    Shading* caller;
    uint8_t lastPattern;  // the hatch the pattern kind comes back to
    bool wasPercentShade;

private:
    void ReadFields();
    void Changed();
    void ShowBackground(int enable);
    void SetPercentSwatches(int32_t percent);
    void OnKindChanged();
    void OnColourChanged();
    void OnPercentLeft();
    void OnPercentChanged();
    void OnPercentSwatch(int id);
    void OnPatternSwatch(int id);
    void DrawItem(const DrawItemRecord* item);

    HWND pageWindow;
    bool writing;  // the page writes its fields itself
};

void InitShadingPage(ShadingPage* page, Document* document, uint32_t titleId, Shading* shading);
// The title text of a page that another sheet adds; 0 keeps the template's.
void SetPageTitle(HWND page, uint32_t titleId);
// The swatch (1..9) that shows the percentage exactly, else 0.
int32_t PercentSwatchOf(int32_t percent);
