// A form field takes its size from the font of its character format: a check
// box is a square of the font's height with its caption beside it, a
// drop-down as wide as its selected entry with room for its button.
#include <cstring>

#include "document/formats/char_formats.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "layout/formatter/font_cache.h"
#include "objects/layout/form_field_measuring.h"
#include "objects/model/form_field_object.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/text_output.h"

namespace {

constexpr int16_t kDefaultFieldFontSize = 200;
constexpr uint8_t kNormalScale = 50;
constexpr uint32_t kUnsetColourText = 0xC0C0C0;

// The format of a field laid out in the text is that of the start of its line.
int FieldCharFormat(const FormFieldObject* field) {
    // All of these must hold before the line is read: the field is on a page, and its anchor has
    // lines that include anchorLine. Otherwise the field's own format is used.
    const Paragraph* anchor = field->anchorParagraph;
    if (field->page >= 0 && anchor && anchor->lines && field->anchorLine < anchor->lineCount)
        return anchor->lines[field->anchorLine].charFormat;
    return field->charFormat;
}

FontSpec FieldFontSpec(const Document* document, const CharFormat& format) {
    FontSpec spec = CharFormatFontSpec(document, format);
    // The top bit of the size is ignored, so a size of 0x8000 counts as zero and also takes the
    // default.
    if ((format.size & 0x7FFF) == 0) spec.height = kDefaultFieldFontSize;
    if (format.scale == kUnsetByte) spec.spacing = kNormalScale;
    if (format.width == kUnsetByte) spec.width = kNormalScale;
    return spec;
}

uint32_t FieldTextColour(const Document* document, const CharFormat& format) {
    // The marked colour is stored plus one, with 0 for none: a value of 1 means palette index 0.
    // It wins over the format's own colour.
    if ((format.attributes & kAttrMarked) && document->markedTextColour)
        return GetPaletteColor(nullptr, document->markedTextColour - 1);
    if (format.colour == kUnsetWord) return kUnsetColourText;
    return GetPaletteColor(nullptr, format.colour);
}

// An empty or NULL text measures 0 by 0 without a call to the context.
int32_t TextWidth(DrawingContext* context, const char* text, int32_t* height) {
    int32_t width = 0;
    *height = 0;
    if (text && *text) MeasureText(context, text, static_cast<int>(std::strlen(text)), &width, height);
    return width;
}

// The width is the box's side, the margins and, for a caption, its width and one inset. With
// height 200, ascent 160 and no leading the inset is 40 and the side 120; a caption 300 wide makes
// 120 + 300 + 40 = 460 plus margins.
void MeasureCheckBox(DrawingContext* context, FormFieldObject* box, const FormFieldLook& look) {
    const int32_t extent = look.height + look.leading;
    int32_t inset = look.height - look.ascent;
    // The cap keeps the side at no less than half the extent. With height 200 and ascent 100 an
    // inset of 100 would leave no box; capped at 50 it leaves 100.
    if (inset > extent / 4) inset = extent / 4;
    int32_t textHeight = 0;
    const int32_t text = TextWidth(context, GetDropDownEntry(box, 0), &textHeight);
    box->width = extent - 2 * inset + box->margins[0] + box->margins[2] + (text != 0 ? text + inset : 0);
    box->baselineOffset = inset;
}

void MeasureDropDown(DrawingContext* context, Document* document, FormFieldObject* list, const FormFieldLook& look,
                     int mode) {
    const int32_t inset = look.height - look.ascent;
    int32_t textHeight = 0;
    const int32_t text = TextWidth(context, GetDropDownEntry(list, -1), &textHeight);
    // For an entry 300 wide and 200 high with inset 40, the screen width is 300 + 80 + 200 = 580
    // plus margins, the last 200 being room for the button; on paper it is 300 plus margins.
    const int32_t margins = list->margins[0] + list->margins[2];
    // On paper a drop-down is its text alone: no frame, no button.
    if (mode == kFieldMeasurePrinting || IsPrinterContext(context) || document->printing)
        list->width = text + margins;
    else
        list->width = text + 2 * inset + margins + (list->entryCount > 0 ? textHeight : 0);
    list->baselineOffset = inset;
}

}  // namespace

int MeasureFormField(DrawingContext* context, Document* document, DocObject* object, int charFormat, int mode,
                     FormFieldLook* look) {
    auto* field = static_cast<FormFieldObject*>(object);
    if (charFormat < 0) charFormat = FieldCharFormat(field);
    // An invalid format falls back to format 0, and the next test fails only if there is no
    // context or format 0 is invalid too.
    if (!ValidCharFormat(document, charFormat)) charFormat = 0;
    if (!context || !ValidCharFormat(document, charFormat)) return 0;
    const CharFormat& format = document->charFormats.records[charFormat];
    const FontSpec spec = FieldFontSpec(document, format);
    FontRecord* font = CreateFontRecord(document->fontContext, &spec);
    if (!font) return 0;
    // Measured in the context itself, not in the document's reference context.
    font->referenceContext = nullptr;
    FormFieldLook own{};
    FormFieldLook& l = look ? *look : own;
    l.font = font;
    // The replaced font is kept in the look, since ReleaseFormFieldLook needs it to undo this
    // selection.
    l.previousFont = SetCurrentFont(context, font);
    l.textColour = FieldTextColour(document, format);
    SetContextTextColour(context, l.textColour);
    // Background numbers are also stored plus one, so 0 gives no brush and 1 gives palette index
    // 0.
    l.background = format.background > 0 ? GetPaletteBrush(nullptr, format.background - 1) : nullptr;
    FontMetrics metrics{};
    // If the metrics cannot be read, the look's sizes stay as they came in, so callers pass a
    // zeroed look.
    if (GetFontMetrics(context, font, &metrics)) {
        l.height = metrics.height;
        l.ascent = metrics.ascent;
        l.leading = metrics.externalLeading;
    }
    if (mode != kFieldLookOnly) {
        if (field->kind == kObjectCheckBox)
            MeasureCheckBox(context, field, l);
        else
            MeasureDropDown(context, document, field, l, mode);
        // Both kinds share this height; the check box splits it into side and insets when drawn.
        field->height = l.height + l.leading + field->margins[1] + field->margins[3];
    }
    if (!look) ReleaseFormFieldLook(context, &own);
    return 1;
}

void ReleaseFormFieldLook(DrawingContext* context, FormFieldLook* look) {
    // The font doubles as the mark of a look still held: it is cleared below, so a second release
    // does nothing. The previous font is made current before this one is freed.
    if (!look->font) return;
    SetCurrentFont(context, look->previousFont);
    FreeFontRecord(look->font);
    look->font = nullptr;
}
