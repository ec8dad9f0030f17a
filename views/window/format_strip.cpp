// The format strip's lists and buttons for the active document, and what the
// user picks or types there.
#include "views/window/format_strip.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "commandbars/commandbars.h"
#include "controls/controls.h"
#include "dialogs/dialogs.h"
#include "document/formats/char_formats.h"
#include "document/formats/palette.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "editing/formatting/char_reading.h"
#include "editing/formatting/selection_apply.h"
#include "editing/undo/undo_commands.h"
#include "language/language.h"
#include "layout/formatter/layout_device.h"
#include "objects/interface/object_command_states.h"
#include "platform/drawing/fonts.h"
#include "resources/resource_ids.h"
#include "views/commands/command_table.h"
#include "views/commands/strip_states.h"
#include "views/commands/toolbar_state.h"
#include "views/cursor/selection.h"
#include "views/rulers/horizontal_ruler.h"
#include "views/rulers/ruler_sync.h"
#include "views/window/document_frame.h"
#include "views/window/zoom.h"
#include "wince/api/user.h"

namespace {

// Starts at 1, so the lists count as stale until RefreshFormatControls has run with a document and
// cleared it.
int fontListsStale = 1;
// RefreshFormatControls sets bits 0 and 1. SyncFormatToolbar uses up bit 0 and leaves bit 1 as it
// is.
int formatControlsForceMask = 0;

}  // namespace

int& FontListsStale() { return fontListsStale; }
int& FormatControlsForceMask() { return formatControlsForceMask; }

// Whole points in rising order, the order in which FillSizeList adds them. The number of values
// must match kStandardSizeCount: with fewer, the rest would be zeros and appear as "0" in the
// list.
const int kStandardSizes[kStandardSizeCount] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 30, 36, 48, 64, 72};

namespace {

constexpr uint16_t kStyleList = 7718;
constexpr uint16_t kFontList = 7719;
constexpr uint16_t kSizeList = 7720;
constexpr uint16_t kTextColourList = 7751;
constexpr uint16_t kSecondColourList = 7752;
constexpr uint16_t kLanguageList = 7761;
constexpr uint16_t kSelectionTool = 7705;
constexpr uint16_t kBoldButton = 5903;
constexpr uint16_t kItalicButton = 5904;
constexpr uint16_t kUnderlineButton = 5905;
constexpr int kListNameSize = 71;  // a style name with its suffix: at most 70 characters
constexpr int kListTextSize = 81;
// The check value for a selection that has the attribute only in part, beside 0 for off and 1 for
// on.
constexpr int kCheckMixed = 255;
// Limits for a typed size in tenths of a point: 10 is 1 point, 9990 is 999 points.
constexpr int kSmallestTenths = 10;
constexpr int kLargestTenths = 9990;
constexpr uint8_t kLanguageUnset = 0xFF;
// Not -1, because -1 is a real list position here ("nothing selected") and would pass for already
// shown.
constexpr int kUnshown = -2;

// What the controls show now, so that unchanged controls are left alone.
struct ShownFormat {
    // The starting values differ from what a sync computes (0, 1 or 255 for a button), so the
    // first sync writes each control. The font starts as "\x01" because an empty name is a real
    // value, shown for a mixed or unknown font.
    int bold = -1, italic = -1, underline = -1;
    int size = -1;
    int colour = kUnshown, background = kUnshown, language = kUnshown;
    char font[kFontNameSize] = "\x01";
};
// One record serves all strips, since changes are broadcast to them together. SyncHostedFormat
// neither reads nor updates it.
ShownFormat shown;

void AddListText(uint16_t list, const char* text) {
    BroadcastToStrips(list, CBM_ADDITEM, 0, reinterpret_cast<LPARAM>(text));
}

void SetListText(uint16_t list, const char* text) {
    BroadcastToStrips(list, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// The list's text as the user left it: the command's own text for a
// document hosted by a dialog control.
void ListText(DocumentView* view, uint16_t list, LPARAM commandText, char* out, int size) {
    // Emptied first, so a hosted view without command text yields "", which the font and colour
    // commands take as nothing entered.
    out[0] = 0;
    if (IsViewHosted(view)) {
        if (commandText) StrCopyN(out, reinterpret_cast<const char*>(commandText), size - 1);
        return;
    }
    BroadcastToStrips(list, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(out));
    out[size - 1] = 0;
}

// The size in tenths of a point with one decimal only when it has tenths.
void FormatPointSize(int tenths, char* out, int size) {
    // For example 105 gives "10.5" and 120 gives "12".
    if (tenths % 10)
        FormatText(out, size, "%d.%d", tenths / 10, tenths % 10);
    else
        FormatText(out, size, "%d", tenths / 10);
}

void SyncCheck(uint16_t button, int value, int* last, bool force) {
    if (!force && value == *last) return;
    *last = value;
    BroadcastToStrips(button, BTM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void SyncSelection(uint16_t list, int position, int* last, bool force) {
    // Position -1 is sent like any other and stands for no matching entry.
    if (!force && position == *last) return;
    *last = position;
    BroadcastToStrips(list, CBM_SELECTITEM, static_cast<WPARAM>(position), 0);
}

// The list positions of a format's colours: the text colour's entry, the
// second colour after the list's no-colour entry; -1 where none is set.
int TextColourPosition(int16_t colour) {
    return colour == static_cast<int16_t>(kUnsetWord) ? -1 : ColorListPositionOfIndex(colour);
}

// A background is stored as palette index plus one, with 0 for none, and the list likewise has its
// no-colour entry at position 0. A background of 4 is therefore palette index 3; if that colour is
// at position 3 among the colours, the result is 4.
int SecondColourPosition(int16_t background) {
    if (background == static_cast<int16_t>(kUnsetWord)) return -1;
    if (background <= 0) return 0;
    const int position = ColorListPositionOfIndex(background - 1);
    return position < 0 ? -1 : position + 1;
}

// Recognised by its text, not its position. If the resource string cannot be loaded the answer is
// false and the name is looked up as a colour.
bool IsNoColourEntry(const char* name) {
    char none[kListTextSize];
    return LoadResString(nullptr, kTextNoBackgroundColour, none, sizeof none) > 0 && StrCmp(name, none) == 0;
}

// The palette index of a colour list entry: the palette colour of that name;
// the more-colours entry lets the user make one, and cancelled keeps the
// colour at the list position (first: the position of the first colour).
// -1 when there is none.
int ColourOfEntry(DocumentView* view, int index, const char* name, int first) {
    // The lookups below are not given the document, so its palette has to be selected before them.
    SelectDocumentPalette(view->document);
    const int colour = FindPaletteColor(nullptr, name);
    if (colour >= 0) return colour;
    const int position = RunUserColorDialog(view->window);
    UpdateToolbarControls(2, 1);
    UpdateToolbarControls(3, 1);
    // The dialog may have changed the colours, so the remembered positions no longer prove what
    // the lists show. The next sync writes both selections again.
    shown.colour = shown.background = kUnshown;
    // In the second colour list the no-colour entry takes position 0, so first is 1 there and
    // entry 5 is colour position 4.
    return ColorListIndexOfPosition(position >= 0 ? position : index - first);
}

void FillSizeList() {
    BroadcastToStrips(kSizeList, CBM_RESET, 0, 0);
    for (int points : kStandardSizes) {
        char text[8];
        FormatText(text, sizeof text, "%d", points);
        AddListText(kSizeList, text);
    }
}

// The attribute value a toggle button sets: off when the whole selection has it.
int Toggle(const CharFormat& format, int group, bool isOn, int on, int off) {
    // The group is the attribute's bit in the mixed mask: 0 weight, 1 underline, 2 italic. A mixed
    // selection always gets the on value, so one press makes it uniform and the next one clears
    // it.
    const bool mixed = (format.mixed >> group) & 1;
    return isOn && !mixed ? off : on;
}

void ApplySizeText(DocumentView* view, TextFlow* flow, const char* text) {
    // Unreadable text comes back as -1, which fails the lower limit, so it gets the same message
    // as a size out of range.
    const int tenths = ReadTenthsOfPoint(text);
    if (tenths >= kSmallestTenths && tenths <= kLargestTenths) {
        // Document units are 1200 to the inch and tenths of a point 720; adding 360 rounds to the
        // nearest unit. 11.5 points is 115 tenths: 138360 / 720 gives 192 units.
        ApplyCharAttribute(flow, view, kCharAttrSize, (tenths * 1200 + 360) / 720, 0);
        return;
    }
    ShowErrorBox(view->window, kTextSizeOutOfRange);
    // The list shows the size in force again.
    shown.size = -1;
    SyncFormatToolbar(view->document, &view->charFormat);
}

}  // namespace

int ApplyColourByName(TextFlow* flow, DocumentView* view, int index, const char* name) {
    const int colour = ColourOfEntry(view, index, name, 0);
    if (colour < 0) {
        // A negative colour can only come from the path that cleared the remembered positions, so
        // this sync moves the list back to the colour in force although the format did not change.
        SyncFormatToolbar(view->document, &view->charFormat);
        return 0;
    }
    return ApplyCharAttribute(flow, view, kCharAttrColour, colour, 0);
}

int ApplyBackgroundByName(TextFlow* flow, DocumentView* view, int index, const char* name) {
    // Tested before the palette lookup, since a name the palette lacks would open the colour
    // dialog.
    if (IsNoColourEntry(name)) return ApplyCharAttribute(flow, view, kCharAttrBackground, 0, 0);
    const int colour = ColourOfEntry(view, index, name, 1);
    if (colour < 0) {
        SyncFormatToolbar(view->document, &view->charFormat);
        return 0;
    }
    // Stored one higher than the palette index, because 0 means no background;
    // SecondColourPosition takes the one off again.
    return ApplyCharAttribute(flow, view, kCharAttrBackground, colour + 1, 0);
}

int PointsToUnits(int points) {
    if (points < 0) points = 10;
    // Adding 36, half of 72, rounds to the nearest unit: 10 points gives 12036 / 72 = 167.
    return (points * 1200 + 36) / 72;
}

// Works in integers throughout: "10.5" reads as 10, becomes 100 and then 105. ".5" gives 5 and
// "12." gives 120, while "10.55", "." and text with a unit after the number give -1.
int ReadTenthsOfPoint(const char* text) {
    if (!text) return -1;
    while (*text == ' ') text++;
    int tenths = 0, digits = 0;
    for (; *text >= '0' && *text <= '9'; text++, digits++) {
        // Checked before each multiplication, so a long row of digits is refused before it can
        // overflow, also in the final step to tenths.
        if (tenths > 100000) return -1;
        tenths = tenths * 10 + (*text - '0');
    }
    tenths *= 10;
    if (*text == '.' || *text == ',') {
        text++;
        if (*text >= '0' && *text <= '9') {
            tenths += *text - '0';
            text++;
            // The decimal counts as a digit too, which is what lets ".5" pass the test at the end.
            digits++;
        }
    }
    while (*text == ' ') text++;
    return digits > 0 && *text == 0 ? tenths : -1;
}

// Deleted styles keep their record but are left out, so a list position is not a style index. The
// style command therefore looks the style up by name.
void FillParagraphStyleList(Document* document) {
    BroadcastToStrips(kStyleList, CBM_RESET, 0, 0);
    for (int32_t i = 0; i < document->paraStyles.count; ++i) {
        const ParaStyle& style = document->paraStyles.records[i];
        if (!(style.flags & kStyleDeleted)) AddListText(kStyleList, style.name);
    }
}

namespace {

// The language names of the resource file, in the order of the language lists.
void FillLanguageList() {
    // Languages are picked and shown by position, unlike styles and fonts, so the entries must
    // stay in the order that LanguageToListPosition and ListPositionToLanguage use.
    BroadcastToStrips(kLanguageList, CBM_RESET, 0, 0);
    int32_t count = 0;
    auto** names = static_cast<char**>(LoadResBlock(nullptr, kListLanguages, &count));
    for (int32_t i = 0; names != nullptr && i < count; ++i) AddListText(kLanguageList, names[i]);
    MemFree(names);
}

// The document of a rich-text control shows its format in the controls of
// its dialog, which carry the commands' numbers, and never in the strips.
void SyncHostedFormat(Document* document, const CharFormat* format) {
    const auto check = [document, format](uint16_t button, int group, bool isOn) {
        const bool mixed = (format->mixed >> group) & 1;
        SetCommandState(document, button, BTM_SETCHECK, mixed ? kCheckMixed : isOn ? 1 : 0, 0);
    };
    check(kBoldButton, 0, (format->attributes & kAttrWeight) == kAttrWeightBold);
    check(kUnderlineButton, 1, (format->attributes & kAttrUnderline) != 0);
    check(kItalicButton, 2, (format->attributes & kAttrItalic) != 0);
    char text[kFontNameSize] = "";
    // A mixed font or an index outside the document's font table leaves the text empty, so the
    // control shows no name.
    if (format->font != kUnsetWord && format->font >= 0 && format->font < document->fonts.count)
        StrCopyN(text, document->fonts.records[format->font].name, kFontNameSize - 1);
    SetCommandState(document, kFontList, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    text[0] = 0;
    // Turns units back into tenths, rounded: 167 units gives 120840 / 1200 = 100, shown as "10",
    // so 10 points survives the way there and back.
    if (format->size != kUnsetWord) FormatPointSize((format->size * 720 + 600) / 1200, text, sizeof text);
    SetCommandState(document, kSizeList, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    SelectDocumentPalette(document);
    SetCommandState(document, kTextColourList, CBM_SELECTITEM, static_cast<WPARAM>(TextColourPosition(format->colour)),
                    0);
}

}  // namespace

// Refills the lists first and then writes the current format into them; the other way round, the
// resets would come after the values. Without a view the lists are filled but no format is shown.
void RefreshFormatControls(Document* document, DocumentView* view) {
    if (!document) return;
    FillLanguageList();
    BroadcastToStrips(kFontList, CBM_RESET, 0, 0);
    char suffix[kListNameSize];
    // Without the resource string the suffix is empty, and a style named like a font is listed
    // under its plain name.
    if (LoadResString(nullptr, kTextStyleNamedLikeFont, suffix, sizeof suffix) <= 0) suffix[0] = 0;
    for (int32_t i = 0; i < document->charStyles.count; ++i) {
        const CharStyle& style = document->charStyles.records[i];
        if (style.flags & kStyleDeleted) continue;
        char name[kListNameSize];
        if (FindSystemFont(style.name))
            FormatText(name, sizeof name, "%s%s", style.name, suffix);
        else
            FormatText(name, sizeof name, "%s", style.name);
        AddListText(kFontList, name);
    }
    // The fonts are enumerated only while the application's list is empty and a layout device
    // exists; later refreshes reuse that list.
    if (TheAppFontList().count == 0 && LayoutDevice()) EnumerateFonts(LayoutDevice(), nullptr, AddFontRecord, nullptr);
    for (int32_t i = 0; i < TheAppFontList().count; ++i) AddListText(kFontList, TheAppFontList().entries[i].name);
    FillParagraphStyleList(document);
    if (view) {
        // A copy, so that replacing a size of 0 by 10 points affects only what is shown and not
        // the view's own format.
        CharFormat format = view->charFormat;
        if (format.size == 0) format.size = static_cast<int16_t>(PointsToUnits(-1));
        // Must be set before the sync below: the lists were just reset, so values equal to the
        // remembered ones have to be sent again.
        FormatControlsForceMask() = 3;
        SyncFormatToolbar(document, &format);
        SyncParaFormatControls(document, view);
        BroadcastToStrips(kSelectionTool, BTM_SETCHECK, IsTextTool(view) ? 0 : 1, 0);
        RefreshViewLists(view, 1);
        if (const HorizontalRuler* ruler = RulerOfWindow(view->rulerWindow))
            BroadcastToStrips(kTabKindCommand, BTM_SETCHECK, static_cast<WPARAM>(ruler->tabKind + 1), 0);
    }
    FontListsStale() = 0;
    UpdateToolbarStates(document->firstView);
}

int RefreshViewLists(DocumentView* view, int fill) {
    if (!view || !view->document) return 0;
    SyncZoomList(view, fill);
    UpdateObjectCommandStates(view->document, view);
    return RefreshUndoLists(view->document);
}

void SyncFormatToolbar(Document* document, const CharFormat* format) {
    // Returns before the force mask is read, so a pending request stays for the next document
    // shown in the strips.
    if (document->controlDocument) {
        SyncHostedFormat(document, format);
        return;
    }
    const bool force = (FormatControlsForceMask() & 1) != 0;
    // The request is good for one sync only.
    FormatControlsForceMask() &= ~1;
    const bool boldMixed = format->mixed & 1, underlineMixed = (format->mixed >> 1) & 1,
               italicMixed = (format->mixed >> 2) & 1;
    SyncCheck(kBoldButton, boldMixed ? kCheckMixed : (format->attributes & kAttrWeight) == kAttrWeightBold, &shown.bold,
              force);
    SyncCheck(kItalicButton, italicMixed ? kCheckMixed : (format->attributes & kAttrItalic) != 0, &shown.italic, force);
    SyncCheck(kUnderlineButton, underlineMixed ? kCheckMixed : (format->attributes & kAttrUnderline) != 0,
              &shown.underline, force);

    char font[kFontNameSize] = "";
    if (format->font != kUnsetWord && format->font >= 0 && format->font < document->fonts.count)
        StrCopyN(font, document->fonts.records[format->font].name, kFontNameSize - 1);
    if (force || StrCmp(font, shown.font) != 0) {
        StrCopyN(shown.font, font, kFontNameSize - 1);
        SetListText(kFontList, font);
        // A font change also rebuilds the size list. That resets the list, so the remembered size
        // is dropped and the block below writes the size text again, even when the size is the
        // same.
        FillSizeList();
        shown.size = -1;
    }
    // A mixed size becomes -2, distinct from the -1 that marks the size as not shown, and is
    // written as empty text. Otherwise 200 units gives 144600 / 1200 = 120 tenths.
    const int tenths = format->size == kUnsetWord ? -2 : (format->size * 720 + 600) / 1200;
    if (force || tenths != shown.size) {
        shown.size = tenths;
        char text[16] = "";
        if (tenths >= 0) FormatPointSize(tenths, text, sizeof text);
        SetListText(kSizeList, text);
    }
    SelectDocumentPalette(document);
    SyncSelection(kTextColourList, TextColourPosition(format->colour), &shown.colour, force);
    SyncSelection(kSecondColourList, SecondColourPosition(format->background), &shown.background, force);
    // The stored language and the list entry are each one higher than the numbers
    // LanguageToListPosition works with; the language command does the reverse.
    const int languageEntry =
        format->language == kLanguageUnset ? -1 : LanguageToListPosition(format->language - 1) + 1;
    SyncSelection(kLanguageList, languageEntry, &shown.language, force);
    UpdateSelectionButtons(document->firstView);
}

void SyncCharFormatControls(Document* document, DocumentView* view) {
    CharFormat format;
    // Read into a local first, so the view keeps its former format when the selection's cannot be
    // read. The two flags below are cleared either way.
    if (GetSelectionCharFormat(document, view, &format)) view->charFormat = format;
    view->pendingFormat = 0;
    view->charFormatStale = 0;
    // The strips are shared, so a view that is not active updates only its own format.
    if (view->active) SyncFormatToolbar(document, &view->charFormat);
}

void SyncParaFormatControls(Document* document, DocumentView* view) {
    // The ruler is synced and the stale flag cleared before the checks below, so both happen even
    // when the cursor has no usable paragraph. In that case the style list keeps its text.
    SyncRulerWithSelection(document, view);
    view->paraFormatStale = 0;
    const Paragraph* paragraph = view->cursor.position.paragraph;
    if (!paragraph || !ValidParaFormat(document, paragraph->paraFormat)) return;
    const int style = document->paraFormats.records[paragraph->paraFormat].paraStyle;
    if (style < 0 || style >= document->paraStyles.count) return;
    SetListText(kStyleList, document->paraStyles.records[style].name);
}

int ApplyFontOrCharStyleName(TextFlow* flow, DocumentView* view, const char* name) {
    Document* document = view->document;
    int applied;
    // An installed font wins over a character style of the same name. A name that is neither is
    // entered in the document's font table and applied as a font.
    const int style = FindSystemFont(name) ? -1 : FindCharStyle(document, name);
    if (style >= 0)
        applied = ApplyCharAttribute(flow, view, kCharAttrStyle, style, 0);
    else
        applied = ApplyCharAttribute(flow, view, kCharAttrFont, InternFontName(document, name), 0);
    SyncFormatToolbar(document, &view->charFormat);
    return applied;
}

// The text parameter is used only for a hosted view; otherwise the entry is read from the strips.
// Returns 0 when there is no view or flow, or the command is not one handled here.
int FormatStripCommand(TextFlow* flow, DocumentView* view, int command, LPARAM text) {
    if (!view || !flow) return 0;
    Document* document = view->document;
    const CharFormat& format = view->charFormat;
    const uint16_t attributes = format.attributes;
    char value[kListTextSize];
    switch (command) {
        case kBoldButton:
            return ApplyCharAttribute(
                flow, view, kCharAttrWeight,
                Toggle(format, 0, (attributes & kAttrWeight) == kAttrWeightBold, kAttrWeightBold, kAttrWeightNormal),
                0);
        case kItalicButton:
            return ApplyCharAttribute(flow, view, kCharAttrItalic, Toggle(format, 2, attributes & kAttrItalic, 1, 0),
                                      0);
        case kUnderlineButton:
        case 5003: {
            const int kind = command == kUnderlineButton ? 1 : 2;
            // On means underlined in the same kind, held in the attribute bits from bit 4 up.
            // Choosing 5003 on text with kind 1 therefore switches it to kind 2 and does not
            // remove the underline.
            const bool isOn = ((attributes & kAttrUnderline) >> 4) == kind;
            return ApplyCharAttribute(flow, view, kCharAttrUnderline, Toggle(format, 1, isOn, kind, 0), 0);
        }
        case 5004:
            return ApplyCharAttribute(flow, view, kCharAttrRaised, 80, -15);
        case 5005:
            return ApplyCharAttribute(flow, view, kCharAttrRaised, 80, 20);
        case 5006:
            return ApplyCharAttribute(flow, view, kCharAttrRaised, 0, 0);
        case 5007:
        case 5008:
        case 5009:
            // 5007 gives 100, 5008 gives 150 and 5009 gives 200.
            return ApplyParaAttribute(view, kParaAttrLineSpacing, 100 + 50 * (command - 5007));
        case 7724:
        case 7725:
        case 7726:
        case 7727:
            return ApplyParaAttribute(view, kParaAttrFlags, command - 7724);
        case kStyleList: {
            ListText(view, kStyleList, text, value, sizeof value);
            const int style = FindParaStyle(document, value);
            // A name that matches no style changes nothing; unlike an unknown font name, it
            // creates no entry.
            return style >= 0 ? ApplyParaStyle(document, flow, view, style) : 0;
        }
        case kFontList:
            ListText(view, kFontList, text, value, sizeof value);
            return value[0] ? ApplyFontOrCharStyleName(flow, view, value) : 0;
        case kSizeList:
            ListText(view, kSizeList, text, value, sizeof value);
            ApplySizeText(view, flow, value);
            // Returns 1 for a rejected size too, since ApplySizeText has already told the user and
            // restored the list.
            return 1;
        case kTextColourList:
        case kSecondColourList: {
            SelectDocumentPalette(document);
            ListText(view, static_cast<uint16_t>(command), text, value, sizeof value);
            const auto index =
                static_cast<int>(BroadcastToStrips(static_cast<uint16_t>(command), CBM_GETOPENSELECTION, 0, 0));
            if (!value[0]) return 0;
            if (command == kSecondColourList) return ApplyBackgroundByName(flow, view, index, value);
            return ApplyColourByName(flow, view, index, value);
        }
        case kZoomListCommand:
            ListText(view, kZoomListCommand, text, value, sizeof value);
            if (ZoomListEntered(flow, view, value)) return 1;
            ShowErrorBox(view->window, kTextZoomOutOfRange);
            // Puts the zoom in force back into the list in place of the rejected text.
            SyncZoomList(view, 0);
            return 0;
        case kLanguageList: {
            const auto entry = static_cast<int>(BroadcastToStrips(kLanguageList, CBM_GETSELECTION, 0, 0));
            if (entry < 0) return 0;
            // The entry is one above the position that ListPositionToLanguage takes, and the
            // stored language one above its result: entry 3 asks for position 2.
            return ApplyCharAttribute(flow, view, kCharAttrLanguage, ListPositionToLanguage(entry - 1) + 1, 0);
        }
        default:
            return 0;
    }
}
