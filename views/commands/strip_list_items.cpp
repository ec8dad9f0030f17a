/*
 * Entries of the strips' font and colour lists are measured and drawn here on request.
 * DrawStripListItem picks the drawing by control id; font entries go through DrawFontListItem,
 * which fetches the entry's text, decides whether it names a style or an installed font, and may
 * create a font for that one entry. MeasureStripListItem and the choice of font both depend on the
 * same option, so entries get their extra height just when faces are shown.
 */
#include "views/commands/strip_list_items.h"

#include <cstring>

#include "base/text/strings.h"
#include "commandbars/commandbars.h"
#include "controls/controls.h"
#include "dialogs/dialogs.h"
#include "document/formats/char_formats.h"
#include "document/formats/palette.h"
#include "editing/text/option_values.h"
#include "platform/drawing/font_list.h"
#include "platform/drawing/fonts.h"
#include "wince/api/user.h"

namespace {

constexpr uint32_t kFontList = 7719;
constexpr uint32_t kTextColourList = 7751;
constexpr uint32_t kSecondColourList = 7752;
constexpr uint32_t kListKindListBox = 2;
constexpr uint8_t kSymbolCharset = 2;
constexpr char kFallbackFace[] = "Helv";

bool ShowsFacesOfFonts() { return TheOptionValues()->fontListFlag != 0; }

// The font an entry is drawn in; NULL keeps the list's own.
FontRecord* EntryFont(DrawingContext* context, const char* face, int height) {
    FontSpec spec = {};
    // Points become pixels at 96 to the inch, and the added 36 rounds to the nearest. An entry 18
    // pixels high gets 11 points: (11 * 96 + 36) / 72 = 15.
    spec.height = static_cast<int16_t>((FontEntryPoints(height) * 96 + 36) / 72);
    spec.attributes = 4;
    spec.spacing = 50;
    spec.width = 50;
    StrCopyN(spec.faceName, face, sizeof spec.faceName - 1);
    FontRecord* font = CreateFontRecord(context, &spec);
    // The comparison with the fallback face ends the search there: if that face itself reported
    // the symbol set, replacing it with itself would gain nothing. A font that could not be
    // created is returned as null, which keeps the list's own.
    if (!font || (font->metrics.charSetAndKind & 0xFF) != kSymbolCharset || std::strcmp(face, kFallbackFace) == 0)
        return font;
    // A symbol font would show its entry as pictures: the name is drawn plainly.
    FreeFontRecord(font);
    StrCopyN(spec.faceName, kFallbackFace, sizeof spec.faceName - 1);
    return CreateFontRecord(context, &spec);
}

}  // namespace

int FontEntryPoints(int height) {
    // The steps keep the text inside the entry: 13 pixels give 8 points, 14 give 10, and anything
    // above 20 gives 14.
    if (height < 11) return 4;
    if (height <= 13) return 8;
    if (height <= 16) return 10;
    if (height <= 20) return 11;
    return 14;
}

int DrawFontListItem(HWND owner, const DrawItemRecord* item, Document* document) {
    // The text starts empty, so a message that writes nothing leads to an entry without icon or
    // special font.
    char name[kFontNameSize + 72] = "";
    ListTextBuffer buffer{name, sizeof name};
    const auto id = static_cast<int>(item->controlId);
    const auto index = static_cast<WPARAM>(item->itemIndex);
    // The index is read as signed because a negative one means that no entry is chosen, as in the
    // closed face of the list.
    if (static_cast<int32_t>(item->itemIndex) >= 0) {
        if (document)
            SendStripItemMessage(owner, id, CBM_GETITEMTEXT, index, reinterpret_cast<LPARAM>(&buffer));
        else
            SendItemMessage(owner, id, item->controlKind == kListKindListBox ? LBM_GETTEXT : CBM_GETITEMTEXT, index,
                            reinterpret_cast<LPARAM>(&buffer));
    } else if (document) {
        // The face of the list without a chosen entry shows the name set as its text.
        SendStripItemMessage(owner, id, WM_GETTEXT, sizeof name, reinterpret_cast<LPARAM>(name));
    } else {
        SendItemMessage(owner, id, WM_GETTEXT, sizeof name, reinterpret_cast<LPARAM>(name));
    }
    // Ends the text whatever the message wrote, before it is searched and compared as a string.
    name[sizeof name - 1] = 0;
    const FontEntry* installed = name[0] ? FindSystemFont(name) : nullptr;
    const bool symbol = installed && installed->charset == kSymbolCharset;
    // A name that is both a style and an installed font counts as a style, unless the font is a
    // symbol font. Dialog lists pass no document and so show no styles.
    const bool style = document && name[0] && !symbol && FindCharStyle(document, name) >= 0;
    FontRecord* font = nullptr;
    if (ShowsFacesOfFonts() && name[0]) {
        // Styles and names of fonts that are not installed are drawn in the fallback face.
        const char* face = installed && !style ? installed->name : kFallbackFace;
        font = EntryFont(item->context, face, item->rect.bottom - item->rect.top);
    }
    DrawIconListItem(item, name, style ? kListEntryStyleIcon : 0, nullptr, font);
    // The entry's font belongs to this call and is released once the drawing is done.
    if (font) FreeFontRecord(font);
    return 1;
}

int DrawStripListItem(Document* document, const DrawItemRecord* item) {
    if (!item) return 0;
    switch (item->controlId) {
        case kFontList:
            return DrawFontListItem(item->window, item, document);
        case kTextColourList:
        case kSecondColourList:
            // The document's palette must be selected before the entry is drawn, because the
            // colours are looked up in it.
            SelectDocumentPalette(document);
            return DrawColorListItem(item->window, item, 0);
        default:
            return 0;
    }
}

void MeasureStripListItem(MeasureItemRecord* item) {
    // The height is only raised: an entry that is already 18 pixels or higher keeps its own.
    if (item && item->controlId == kFontList && ShowsFacesOfFonts() && item->height < kFaceEntryHeight)
        item->height = kFaceEntryHeight;
}
