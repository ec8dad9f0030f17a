/*
 * Keeps the interface fonts and the pixel size of a dialog unit in step with the user's font
 * settings. InitDialogFonts makes the fonts and measures them, and the shared base units it leaves
 * behind feed the conversions, GetDialogUnitBase and ResizeDialog. Until it has run, the initial
 * values below apply. RecreateDialogFonts repeats the measuring after a change and frees the old
 * fonts last.
 */
#include "dialogs/dialog_units.h"

#include <cstring>

#include "base/numbers/muldiv.h"
#include "base/settings/profile_store.h"
#include "base/text/strings.h"
#include "dialogs/dialog_record.h"
#include "dialogs/tabbed_dialogs.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/interface_fonts.h"
#include "platform/drawing/text_output.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

int32_t dialogBaseUnitX = 7;
int32_t dialogBaseUnitY = 13;
int32_t smallCaptionHeight = 10;
int32_t closeBoxWidth = 10;

}  // namespace

int32_t& DialogBaseUnitX() { return dialogBaseUnitX; }
int32_t& DialogBaseUnitY() { return dialogBaseUnitY; }
int32_t& SmallCaptionHeight() { return smallCaptionHeight; }
int32_t& CloseBoxWidth() { return closeBoxWidth; }

namespace {

constexpr char kDefaultFace[] = "Tahoma";
constexpr int kFaceLimit = 32;
constexpr int32_t kDefaultPoints = 8;
constexpr int32_t kSmallCaptionPoints = 7;
constexpr uint16_t kRegularWeight = 4;
constexpr uint16_t kBoldWeight = 7;
constexpr uint16_t kSmallFontFamily = 0x4000;
constexpr int kScreenDpi = 96;

// A point is 1/72 inch, so 8 points at 96 dpi give 8 * 96 / 72 = 10.67 pixels before MulDivRound
// makes the height whole.
FontRecord* MakeFont(DrawingContext* context, const char* face, int32_t points, int32_t dpi, uint16_t attributes) {
    FontSpec spec = {};
    spec.height = static_cast<int16_t>(MulDivRound(points, dpi, 72));
    spec.attributes = attributes;
    spec.spacing = 50;
    spec.width = 50;
    StrCopyN(spec.faceName, face, sizeof spec.faceName - 1);
    return CreateFontRecord(context, &spec);
}

// Leaves the font selected in the context, which RaiseByLetterWidths relies on when it measures
// letters. If the metrics cannot be read, the earlier base units stay.
void TakeBaseUnits(DrawingContext* context, FontRecord* font) {
    FontMetrics metrics = {};
    SetCurrentFont(context, font);
    if (!GetFontMetrics(context, font, &metrics)) return;
    DialogBaseUnitX() = metrics.averageWidth + 1;
    DialogBaseUnitY() = metrics.height;
}

// The average width of the letters a to z raises the unit of fonts whose own
// average is too narrow for running text.
void RaiseByLetterWidths(DrawingContext* context) {
    int32_t sum = 0;
    for (char c = 'a'; c <= 'z'; c++) {
        int32_t width = 0, height = 0;
        MeasureText(context, &c, 1, &width, &height);
        sum += width;
    }
    // A sum of 182 pixels gives 182 / 26 + 1 = 8. The unit is only ever raised here, so a font
    // with a wider average keeps its own value.
    const int32_t average = sum / 26 + 1;
    if (average > DialogBaseUnitX()) DialogBaseUnitX() = average;
}

// The interface and dialog font may be the same record, which must be freed once only; null
// entries are skipped.
void FreeFonts(FontRecord* ui, FontRecord* dialog, FontRecord* small) {
    if (ui && ui != dialog) FreeFontRecord(ui);
    if (dialog) FreeFontRecord(dialog);
    if (small) FreeFontRecord(small);
}

}  // namespace

// Overwrites the font pointers without freeing what they held, so a caller with existing fonts has
// to save them first, as RecreateDialogFonts does.
void InitDialogFonts() {
    InterfaceFonts* fonts = TheInterfaceFonts();
    DrawingContext* context = BeginDrawing(nullptr);
    // Without a drawing context the fonts are requested for 96 dpi and the measuring steps are
    // skipped.
    int32_t dpiY = kScreenDpi, dpiX = kScreenDpi;
    if (context) {
        dpiY = GetContextDeviceCaps(context, LOGPIXELSY);
        dpiX = GetContextDeviceCaps(context, LOGPIXELSX);
    }
    // The interface font sets the base units first; they remain in force if the dialog font below
    // cannot be made.
    fonts->uiFont = MakeFont(context, kDefaultFace, kDefaultPoints, dpiY, kRegularWeight);
    if (fonts->uiFont && context) TakeBaseUnits(context, fonts->uiFont);

    fonts->smallDialogFont = MakeFont(context, "Small Fonts", kSmallCaptionPoints, dpiY, kSmallFontFamily);
    // Reset first, so that a missing font or failed metrics give 10 rather than the height of an
    // earlier font.
    SmallCaptionHeight() = 10;
    if (fonts->smallDialogFont && context) {
        FontMetrics metrics = {};
        if (GetFontMetrics(context, fonts->smallDialogFont, &metrics))
            SmallCaptionHeight() = metrics.height - metrics.internalLeading;
    }
    // Ten pixels at 96 dpi, scaled with the horizontal resolution: 20 at 192 dpi.
    CloseBoxWidth() = MulDivRound(10, dpiX, kScreenDpi);

    const char* general = ProfileTextNumber(kTextSectionGeneral);
    const int32_t points = ProfileGetInt(general, ProfileTextNumber(kTextKeyDialogFontSize), kDefaultPoints);
    // Only the value 1 means bold; any other number selects the regular weight.
    const int bold = ProfileGetInt(general, ProfileTextNumber(kTextKeyDialogFontBold), 0) == 1;
    char face[kFaceLimit + 1];
    ProfileGetString(general, ProfileTextNumber(kTextKeyDialogFontFace), kDefaultFace, face, kFaceLimit);
    // Ends the name after at most 31 characters, whatever the profile delivered.
    face[kFaceLimit - 1] = 0;
    fonts->mnemonicMode = bold;
    fonts->dialogFont = MakeFont(context, face, points, dpiY, bold ? kBoldWeight : kRegularWeight);
    if (fonts->dialogFont && context) {
        TakeBaseUnits(context, fonts->dialogFont);
        // These two faces keep the unit taken from their metrics; other faces may have it raised.
        if (StrCmp(face, "MS Sans Serif") != 0 && StrCmp(face, "Helv") != 0) RaiseByLetterWidths(context);
    }
    if (context) EndDrawing(nullptr, context);
}

void FreeDialogFonts() {
    InterfaceFonts* fonts = TheInterfaceFonts();
    FreeFonts(fonts->uiFont, fonts->dialogFont, fonts->smallDialogFont);
    fonts->uiFont = fonts->dialogFont = fonts->smallDialogFont = nullptr;
}

// InitDialogFonts replaces the pointers, so the old records are remembered here and freed only
// after their successors are in place.
void RecreateDialogFonts() {
    InterfaceFonts* theInterfaceFonts = TheInterfaceFonts();
    FontRecord* ui = theInterfaceFonts->uiFont;
    FontRecord* dialog = theInterfaceFonts->dialogFont;
    FontRecord* small = theInterfaceFonts->smallDialogFont;
    InitDialogFonts();
    // Control strips are rebuilt with the new fonts here once they exist;
    // the old fonts stay valid until then.
    FreeFonts(ui, dialog, small);
}

// With the initial units 7 and 13 the result is 0x000D0007.
uint32_t GetDialogUnitBase() {
    return (static_cast<uint32_t>(DialogBaseUnitX()) & 0xFFFF) | (static_cast<uint32_t>(DialogBaseUnitY()) << 16);
}

void CopyDialogFaceName(char* buffer) { StrCopy(buffer, kDefaultFace); }

// Four units make one horizontal base unit: 40 units at a base of 7 are 70 pixels.
int32_t DialogUnitsToPixelsX(int32_t units) {
    return static_cast<int32_t>(MulDivRoundUnsigned(static_cast<uint32_t>(units), DialogBaseUnitX(), 4));
}

// Eight units make one vertical base unit: 16 units at a base of 13 are 26 pixels.
int32_t DialogUnitsToPixelsY(int32_t units) {
    return static_cast<int32_t>(MulDivRoundUnsigned(static_cast<uint32_t>(units), DialogBaseUnitY(), 8));
}

void ResizeDialog(HWND window, int32_t width, int32_t height, int centre) {
    // A sheet takes the new size for its pages and lays itself out around them.
    TabDialogData* sheet = GetTabDialogData(window);
    // The lookup alone is not enough: only the sheet window itself takes this path. An unchanged
    // size causes no new layout, and then centre has no effect either.
    if (sheet && sheet->sheetWindow == window) {
        const bool changed = (width && width != sheet->pageWidth) || (height && height != sheet->pageHeight);
        if (width) sheet->pageWidth = width;
        if (height) sheet->pageHeight = height;
        if (changed) LayoutTabbedDialog(sheet, centre, 0);
        return;
    }
    RECT r = {};
    WindowRectangle(window, &r);
    // The converted size is that of the client area, so the frame, and for the height the caption,
    // are added. A kept size comes from the window rectangle, which already contains them.
    const int32_t w = width ? DialogUnitsToPixelsX(width) + 2 * SystemMetric(SM_CXDLGFRAME) : r.right - r.left;
    const int32_t h = height
                          ? DialogUnitsToPixelsY(height) + 2 * SystemMetric(SM_CYDLGFRAME) + SystemMetric(SM_CYCAPTION)
                          : r.bottom - r.top;
    int32_t x = r.left, y = r.top;
    if (centre) {
        x = (SystemMetric(SM_CXSCREEN) - w) / 2;
        // Half of the height that ScreenHeightOutsideFrame reports is taken off, which moves the
        // dialog up from the exact middle.
        y = (SystemMetric(SM_CYSCREEN) - h) / 2 - ScreenHeightOutsideFrame() / 2;
    }
    MoveDialogOnScreen(window, x, y, w, h, TRUE);
}

void MoveDialogOnScreen(HWND window, int32_t x, int32_t y, int32_t width, int32_t height, int repaint) {
    POINT at = {x, y};
    // MoveWindow expects client coordinates of the parent for a child window, but screen
    // coordinates for a popup.
    if (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) ScreenToClient(GetParent(window), &at);
    MoveWindow(window, at.x, at.y, width, height, repaint ? TRUE : FALSE);
}

// The division truncates: 1200 gives 1016 + 1 = 1017. The product must fit in 32 bits, which holds
// for lengths up to 2113665.
int32_t ScaleLengthForDisplay(int32_t length) { return length * 1016 / 1200 + 1; }
