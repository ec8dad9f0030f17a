/*
 * Draws the sample box of the character pages and fills lists of font sizes. For the sample, the
 * text comes from the selection or a fixed default, and the drawing builds a temporary font from a
 * copy of the format, centres the text between two baseline bars and puts the context back as it
 * was. For the sizes, RefillFontSizeCombo empties the list and enumerates the named font, with
 * AddStandardFontSizes as the callback that adds the entries. Nothing is kept between calls.
 */
#include "formatdialogs/character_sample.h"

#include <cstring>

#include "base/numbers/muldiv.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_numbers.h"
#include "dialogs/field_tables.h"
#include "document/formats/char_formats.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "layout/formatter/layout_device.h"
#include "layout/painter/view_painter.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/font_list.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"
#include "views/window/view_text.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

constexpr char kDefaultSample[] = "AaBbCcXxYyZz";
constexpr int16_t kSampleDefaultSize = 200;  // 12 points
constexpr int kVerticalResolution = 90;
constexpr uint32_t kSampleTextFlags = 4;
constexpr uint32_t kHiddenTextFlags = 0x1004;
constexpr uint32_t kLightGrey = 0xC0C0C0;
constexpr int kStandardSizes[] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 30, 36, 48, 64, 72};
constexpr int kFontNameLength = 31;
constexpr uint16_t kFamilyBits = 0xE000;

// Carried through the font enumeration as the user pointer. The done mark outlives the single
// callback, so a font reported several times fills the list once.
struct SizeListContext {
    HWND dialog;
    int comboId;
    int done;
};

// Standard sizes suit the scalable and the raster fonts; a device font takes its own.
int AddStandardFontSizes(const FontSpec*, const FontMetrics*, DWORD fontType, void* user) {
    auto* context = static_cast<SizeListContext*>(user);
    // Returning 1 lets the enumeration go on, so a later entry of a suitable type can still fill
    // the list.
    if (context->done || !(fontType & (RASTER_FONTTYPE | TRUETYPE_FONTTYPE))) return 1;
    context->done = 1;
    for (int points : kStandardSizes) {
        char text[8];
        FormatText(text, sizeof text, "%d", points);
        // A negative answer means the size is not listed yet; this keeps duplicates out.
        if (SendItemMessage(context->dialog, context->comboId, CBM_FINDEXACT, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(text)) < 0)
            SendItemMessage(context->dialog, context->comboId, CBM_ADDITEM, 0, reinterpret_cast<LPARAM>(text));
    }
    return 1;
}

COLORREF TextColourOf(const Document* document, const CharFormat& format) {
    // The marked colour is stored as palette index plus one, so 0 means there is none and the
    // format's own colour is used.
    if ((format.attributes & kAttrMarked) && document->markedTextColour)
        return GetPaletteColor(nullptr, document->markedTextColour - 1);
    if (format.colour == kUnsetWord) return kLightGrey;
    return GetPaletteColor(nullptr, format.colour);
}

}  // namespace

// The size must be at least 1. The buffer starts empty, so a missing view and an empty selection
// both end in the default text.
void GetCharacterSampleText(const DocumentView* view, char* buffer, int32_t size) {
    buffer[0] = 0;
    if (view) GetSelectedText(view, buffer, size);
    buffer[size - 1] = 0;
    if (!buffer[0]) StrCopyN(buffer, kDefaultSample, static_cast<size_t>(size));
}

// The result starts as the given name with family and charset 0, which is what an unlisted font
// keeps. A match ignores case and takes over the list's own spelling.
void MatchSystemFontName(const char* name, FontEntry* out) {
    StrCopyN(out->name, name, kFontNameSize - 1);
    out->family = 0;
    out->charset = 0;
    for (int32_t i = 0; i < TheAppFontList().count; i++) {
        const FontEntry& entry = TheAppFontList().entries[i];
        if (StrCmpNoCase(entry.name, name) != 0) continue;
        std::memcpy(out->name, entry.name, sizeof out->name);
        out->family = entry.family;
        out->charset = entry.charset;
        return;
    }
}

void DrawCharacterSample(HWND, Document* document, const CharFormat* given, const char* fontName,
                         const DrawItemRecord* request, const char* sample) {
    // The sample draws a copy: a size it fills in must not reach the format being edited.
    CharFormat format = *given;
    // The mask makes both 0 and a value with only the top bit set count as no size.
    if ((format.size & 0x7FFF) == 0) format.size = kSampleDefaultSize;
    DrawingContext* context = request->context;
    const RECT& r = request->rect;
    FontEntry matched = {};
    MatchSystemFontName(fontName ? fontName : "", &matched);
    // Sizes are in 1200ths of an inch: 200 at 96 pixels per inch gives a height of 16 pixels.
    int32_t height = static_cast<int32_t>(
        MulDivRoundUnsigned(static_cast<uint32_t>(format.size),
                            static_cast<uint32_t>(GetContextDeviceCaps(context, kVerticalResolution)), 1200));
    int32_t shift = 0;
    if (format.offset != kUnsetOffset && format.offset != 0) {
        // The shift is taken from the full height, before the raised size shrinks it. At 100
        // pixels, an offset of 20 moves the text by 20 and a raised size of 80 then makes it 80
        // high.
        shift = MulDivRound(height, format.offset, 100);
        if (format.raisedSize != kUnsetByte) height = MulDivRound(height, format.raisedSize, 100);
    }
    FontSpec spec = {};
    spec.height = static_cast<int16_t>(height);
    // Width and spacing are stored as percent minus 50, so 50 stands in for an unset value as the
    // normal 100 percent.
    spec.width = format.width == kUnsetByte ? 50 : format.width;
    spec.spacing = format.scale == kUnsetByte ? 50 : format.scale;
    // The font family goes into the top three bits of the attributes, so whatever the format has
    // there is cleared first.
    spec.attributes = static_cast<uint16_t>((format.attributes & ~kFamilyBits) |
                                            ((matched.family << kFontFamilyShift) & kFamilyBits));
    spec.charSet = matched.charset;
    FontEntry resolved = {};
    ResolveFontName(&resolved, matched.name);
    StrCopyN(spec.faceName, resolved.name, sizeof spec.faceName - 1);
    if (format.smallCaps != kUnsetByte) spec.smallCapsSize = format.smallCaps;
    FontRecord* font = CreateFontRecord(context, &spec);
    if (!font) return;
    const int saved = SaveContextState(context);
    SetCurrentFont(context, font);

    char text[kSampleDrawnLength + 1] = "";
    // With the font unset the text stays empty, but the background, frame and bars are still
    // drawn.
    if (format.font != kUnsetWord && sample) StrCopyN(text, sample, kSampleDrawnLength);
    const int length = static_cast<int>(std::strlen(text));
    int32_t textWidth = 0, textHeight = 0;
    MeasureText(context, text, length, &textWidth, &textHeight);
    const int32_t rectWidth = r.right - r.left, rectHeight = r.bottom - r.top;
    // The text's height is centred above the baseline: a box 40 high with text 16 high puts it 28
    // below the top.
    const int32_t half = (rectHeight + textHeight) / 2;
    const int32_t baseline = r.top + (half > 0 ? half : 0);
    // Text wider than the box starts at its left edge and is cut off by the clip on the right.
    const int32_t x = rectWidth > textWidth ? (rectWidth - textWidth) / 2 : 0;
    SetContextTextAlign(context, kTextAtBaseline);

    SelectDocumentPalette(document);
    SetContextTextColour(context, TextColourOf(document, format));
    // The background is also stored as index plus one: 1 means palette entry 0, and 0 means
    // transparent.
    const bool background = format.background != 0 && format.background != kUnsetWord;
    SetContextBackColour(context, background ? GetPaletteColor(nullptr, format.background - 1) : kTransparentColour);
    FillDocumentBackground(context, &r, document);
    FrameRectangle(context, r.left, r.top, r.right, r.bottom, 1, 1, CachedBrush(kBrushBlack));
    // The bars stop two pixels short of the text: with the text starting at 40 each is 38 long.
    // Below 3 there is no room and they have no length.
    const int32_t bar = x < 3 ? 0 : x - 2;
    if (baseline > r.top && baseline < r.bottom) {
        const RECT left = {r.left, baseline, r.left + bar, baseline + 1};
        const RECT right = {r.right - bar, baseline, r.right, baseline + 1};
        FillRectangleWith(context, &left, CachedBrush(kBrushWindowText));
        FillRectangleWith(context, &right, CachedBrush(kBrushWindowText));
    }
    // The clip leaves out the one-pixel frame so that the text cannot paint over it.
    RECT clip = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    uint32_t flags = kSampleTextFlags;
    if (format.attributes & kAttrHidden) {
        flags = kHiddenTextFlags;
        // For hidden text the clip ends before the right bar, so nothing is drawn across it.
        clip.right = r.right - bar - 1;
    }
    DrawFormattedText(context, r.left + x, baseline - shift, flags, &clip, text, length, nullptr, 0);
    // The context is restored before the font is freed, so that it does not keep a freed font
    // selected.
    RestoreContextState(context, saved);
    FreeFontRecord(font);
}

// The size is given in tenths of a point: 120 is shown as 12 and 125 as 12.5. Below 1 the list is
// filled but no size is selected or written.
void RefillFontSizeCombo(HWND dialog, int comboId, const char* fontName, int32_t tenths, int selectInList) {
    SendItemMessage(dialog, comboId, CBM_RESET, 0, 0);
    char name[kFontNameLength + 1];
    StrCopyN(name, fontName ? fontName : "", kFontNameLength);
    SizeListContext context = {dialog, comboId, 0};
    if (name[0]) {
        if (DrawingContext* device = LayoutDevice()) EnumerateFonts(device, name, AddStandardFontSizes, &context);
    } else {
        // Without a font name there is nothing to enumerate, so the callback is called directly
        // with a type it accepts.
        AddStandardFontSizes(nullptr, nullptr, TRUETYPE_FONTTYPE, &context);
    }
    if (tenths < 1) return;
    char text[kFieldNumberTextSize];
    FormatScaledNumber(tenths, 10, tenths % 10 ? 1 : 0, text);
    const auto textParam = reinterpret_cast<LPARAM>(text);
    // With selectInList set, a selection is tried only if the list has entries; otherwise it is
    // always tried.
    if (!selectInList || SendItemMessage(dialog, comboId, CBM_GETCOUNT, 0, 0) > 0)
        SendItemMessage(dialog, comboId, CBM_SELECTPREFIX, static_cast<WPARAM>(-1), textParam);
    // The selection matches by prefix, so 1 could pick 10. Setting the text afterwards makes the
    // exact size stand, even one the list does not have.
    SendItemMessage(dialog, comboId, WM_SETTEXT, 0, textParam);
}

// The size field's id is also the id of its combo box, and its value is already in tenths of a
// point.
void FillFontSizeField(FieldRecord* records, HWND dialog, int32_t fontRecord, int32_t sizeRecord) {
    const FieldRecord& font = records[fontRecord];
    const FieldRecord& size = records[sizeRecord];
    RefillFontSizeCombo(dialog, size.id, font.text ? font.text : "", size.value, 0);
}
