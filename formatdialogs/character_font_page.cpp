// The font page of the character format sheet: font, size, attributes,
// colours and language of the working format.
#include <cstring>

#include "base/memory/allocator.h"
#include "base/numbers/muldiv.h"
#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "controls/core/control_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "formatdialogs/character_sheet_pages.h"
#include "formatdialogs/dialog_values.h"
#include "language/language.h"
#include "platform/drawing/font_list.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// Records of the page's field table.
enum FontField {
    kFontField,
    kSizeField,
    kBoldField,
    kUnderlineField,
    kLineField,
    kItalicField,
    kStrikeField,
    kCapitalsField,
    kMarkedField,
    kHiddenField,
    kProtectedField,
    kSmallCapsField,
    kSmallCapsSizeField,
    kColourField,
    kBackgroundField,
    kLanguageField,
    kFontFieldCount
};

// Controls.
constexpr int kFontList = 11;
constexpr int kSizeList = 12;
constexpr int kItalic = 14, kStrike = 15, kCapitals = 16, kSmallCaps = 17, kSmallCapsSize = 18;
constexpr int kUnderline = 19, kSingleLine = 21, kDoubleLine = 22, kBold = 23;
constexpr int kColour = 13, kBackground = 50, kMarked = 51, kHidden = 61, kProtected = 62;

// Notification codes of the controls.
constexpr int kCodeFocusLost = 1;
constexpr int kCodeClicked = 2;
constexpr int kCodeChanged = 3;
constexpr int kCodeTyped = 4;
constexpr int kCodeListClosed = 10;

// Sizes in the field are tenths of a point, so the range is 1 to 999 points.
constexpr int32_t kSmallestTenths = 10;
constexpr int32_t kLargestTenths = 9990;
constexpr int32_t kDefaultSmallCaps = 75;
constexpr uint16_t kBoldWeight = 7;
constexpr uint16_t kBoldThreshold = 6;
constexpr uint16_t kWordsOnlyKind = 2;

// The attributes that are one bit each, with the mixed bit of their group in
// the high half of the word (attributes | mixed << 16).
constexpr uint16_t kBitRecords[] = {kItalicField, kStrikeField, kCapitalsField, kMarkedField,
                                    kLineField,   kHiddenField, kProtectedField};
// The four arrays run in parallel, and the 7 in kAttributeMap is their length: entry 0 joins
// kItalicField, kAttrItalic, shift 7 and mixed bit 0x0004. A new attribute needs an entry at the
// same place in each array.
constexpr uint32_t kBitMasks[] = {kAttrItalic,    kAttrStrikeOut, kAttrCapitals, kAttrMarked,
                                  kAttrWordsOnly, kAttrHidden,    kAttrBit14};
constexpr int16_t kBitShifts[] = {7, 11, 9, 10, 6, 13, 14};
constexpr uint32_t kBitMixed[] = {0x0004u << 16, 0x0008u << 16, 0x0010u << 16, 0x0020u << 16,
                                  0x0040u << 16, 0x0080u << 16, 0x0100u << 16};
constexpr FieldBitsMap kAttributeMap = {kBitRecords, kBitMasks, kBitShifts, kBitMixed, 7};
// Weight and underline take more than one bit, so they stay out of the map and are converted by
// hand; their mixed bits lie below those of the map.
constexpr uint16_t kWeightMixed = 0x0001;
constexpr uint16_t kUnderlineMixed = 0x0002;

bool Undefined(const FieldRecord& f) { return (f.flags & kFieldUndefined) != 0; }

}  // namespace

CharacterFontPage::CharacterFontPage() : fontName(), internFont(0), languages(nullptr), languageCount(0) {}

void CharacterFontPage::TakeFontName() {
    fontName[0] = 0;
    if (format->font == kUnsetWord || format->font < 0 || format->font >= document->fonts.count) return;
    StrCopyN(fontName, document->fonts.records[format->font].name, kFontNameSize - 1);
}

int CharacterFontPage::DataToControls() {
    if (!fieldTable || fieldCount < kFontFieldCount) return 0;
    // A null list marks the first call. Later calls skip this block, so a font name the user has
    // chosen meanwhile is not replaced by that of the format.
    if (!languages) {
        languages = static_cast<char**>(LoadResBlock(nullptr, kListLanguages, &languageCount));
        TakeFontName();
    }
    FieldRecord* t = fieldTable;
    const CharFormat& f = *format;

    FieldRecord& font = t[kFontField];
    font.list = TheAppFontList().entries;
    font.mask = sizeof(FontEntry);
    font.count = static_cast<uint16_t>(TheAppFontList().count);
    // In this record decimals serves as the size of the text buffer, less one for the terminating
    // zero. The test for 0 matters because 0 - 1u would wrap to a huge length.
    if (font.text) StrCopyN(font.text, fontName, font.decimals ? font.decimals - 1u : 0u);
    SetFieldWord(&font, f.font == kUnsetWord ? kValueUndefined : kFieldNone);
    // From 1/1200 inch to tenths of a point, 720 to the inch: a stored 200 shows as 120, which is
    // 12 points.
    SetFieldWord(&t[kSizeField], f.size == kUnsetWord ? kValueUndefined : MulDivRound(f.size, 720, 1200));
    // Font and size may always be emptied: that reads back as not set.
    font.flags |= kFieldUndefinedAllowed;
    t[kSizeField].flags |= kFieldUndefinedAllowed;

    SetFieldWord(&t[kBoldField],
                 (f.mixed & kWeightMixed) ? kValueUndefined : ((f.attributes & kAttrWeight) > kBoldThreshold));
    // The underline kind sits from bit 4 upwards, so 0x20 is kind 2. The field knows kinds 0 to 2;
    // higher ones show as 2.
    int kind = (f.attributes & kAttrUnderline) >> 4;
    if (kind > kWordsOnlyKind) kind = kWordsOnlyKind;
    SetFieldWord(&t[kUnderlineField], (f.mixed & kUnderlineMixed) ? kValueUndefined : kind);
    SetFieldsFromBits(t, f.attributes | static_cast<uint32_t>(f.mixed) << 16, &kAttributeMap);

    // One byte feeds two fields: 75 ticks the box and shows 75 as the size, 0 clears the box and
    // leaves the size empty, and the unset byte leaves both undefined.
    SetFieldWord(&t[kSmallCapsField], f.smallCaps == kUnsetByte ? kValueUndefined : f.smallCaps != 0);
    SetFieldWord(&t[kSmallCapsSizeField],
                 f.smallCaps == kUnsetByte || f.smallCaps == 0 ? kValueUndefined : f.smallCaps);
    SetFieldWord(&t[kColourField], f.colour);
    SetFieldWord(&t[kBackgroundField], f.background);

    FieldRecord& language = t[kLanguageField];
    language.list = languages;
    language.mask = 0;
    language.count = static_cast<uint16_t>(languages ? languageCount : 0);
    // The stored language and the field value are both one higher than the number they stand for,
    // with 0 kept apart. A stored 5 is language 4; if that stands at list position 9, the field
    // gets 10. ControlsToData goes back the same way.
    SetFieldWord(&language, f.language == kUnsetByte ? kValueUndefined : LanguageToListPosition(f.language - 1) + 1);

    if (flags & kCharacterStyleMode) AllowEmptyFields();
    return 1;
}

int CharacterFontPage::ControlsToData() {
    if (!fieldTable || fieldCount < kFontFieldCount) return 0;
    const FieldRecord* t = fieldTable;
    CharFormat& f = *format;

    // An empty font field unsets the font. A name is turned into a font index just when internFont
    // is set, because interning works on the document; this method also runs while the user is
    // still editing the size, and f.font then keeps its former index.
    const FieldRecord& font = t[kFontField];
    if (Undefined(font) || !font.text || !font.text[0])
        f.font = kUnsetWord;
    else if (internFont)
        f.font = static_cast<int16_t>(InternFontName(document, font.text));

    const FieldRecord& size = t[kSizeField];
    if (Undefined(size))
        f.size = kUnsetWord;
    else
        f.size = size.value < 0 ? 0 : static_cast<int16_t>(MulDivRound(size.value, 1200, 720));

    // A control left empty marks its attribute mixed and keeps the bits the
    // format came with, so that confirming untouched changes nothing.
    uint32_t word = f.attributes | static_cast<uint32_t>(f.mixed) << 16;
    // A defined field clears the old weight together with its mixed bit before the new weight goes
    // in, so nothing of the former value is left in the word.
    const FieldRecord& bold = t[kBoldField];
    if (Undefined(bold))
        word |= static_cast<uint32_t>(kWeightMixed) << 16;
    else
        word = (word & ~(kAttrWeight | static_cast<uint32_t>(kWeightMixed) << 16)) |
               (bold.value == 1 ? kBoldWeight : kAttrWeightNormal);
    const FieldRecord& underline = t[kUnderlineField];
    if (Undefined(underline) || underline.value < 0)
        word |= static_cast<uint32_t>(kUnderlineMixed) << 16;
    else
        word = (word & ~(kAttrUnderline | static_cast<uint32_t>(kUnderlineMixed) << 16)) |
               ((static_cast<uint32_t>(underline.value) << 4) & kAttrUnderline);
    word = GetBitsFromFields(t, word, &kAttributeMap);
    f.attributes = static_cast<uint16_t>(word);
    f.mixed = static_cast<uint16_t>(word >> 16);

    // The size goes first and the cleared box has the last word. Turning small caps off empties
    // the size field, which alone would store the unset byte instead of 0.
    const FieldRecord& smallCapsSize = t[kSmallCapsSizeField];
    f.smallCaps = Undefined(smallCapsSize) ? kUnsetByte : static_cast<uint8_t>(smallCapsSize.value);
    const FieldRecord& smallCaps = t[kSmallCapsField];
    if (!Undefined(smallCaps) && smallCaps.value == 0) f.smallCaps = 0;

    const FieldRecord& colour = t[kColourField];
    f.colour = Undefined(colour) || colour.value < 0 ? kUnsetWord : colour.value;
    const FieldRecord& background = t[kBackgroundField];
    f.background = Undefined(background) || background.value < 0 ? kUnsetWord : background.value;
    const FieldRecord& language = t[kLanguageField];
    if (Undefined(language) || language.value < 0)
        f.language = kUnsetByte;
    else
        f.language = static_cast<uint8_t>(language.value == 0 ? 0 : ListPositionToLanguage(language.value - 1) + 1);
    return 1;
}

int CharacterFontPage::End() {
    // The list is one block, freed in one call. The null pointer makes a later DataToControls load
    // it again.
    MemFree(languages);
    languages = nullptr;
    return CharacterSheetPage::End();
}

// Goes by fontName and not by the format's font index, which may lag behind the name chosen. An
// undefined size is passed as 0.
void CharacterFontPage::RefillSizeList() {
    HWND page = PageWindow();
    if (!page || !fieldTable) return;
    const FieldRecord& size = fieldTable[kSizeField];
    RefillFontSizeCombo(page, kSizeList, fontName, Undefined(size) ? 0 : size.value, 1);
}

// Called when the page asks whether it may end: 0 refuses, after the message, and puts the focus
// on the size. 5 (half a point) is refused; an undefined size passes, since it stands for not set.
int CharacterFontPage::CheckSize() {
    const FieldRecord& size = fieldTable[kSizeField];
    if (!Undefined(size) && (size.value < kSmallestTenths || size.value > kLargestTenths)) {
        ShowErrorBox(PageWindow(), kTextSizeOutOfRange);
        FocusItem(PageWindow(), kSizeList);
        return 0;
    }
    return 1;
}

LRESULT CharacterFontPage::OnCommand(int id, int code) {
    FieldRecord* t = fieldTable;
    switch (id) {
        case kFontList:
            // The name is taken when the control is left or its list closes, so a half-typed name
            // neither refills the size list nor changes the sample.
            if (code != kCodeFocusLost && code != kCodeListClosed) return 0;
            StrCopyN(fontName, t[kFontField].text ? t[kFontField].text : "", kFontNameSize - 1);
            RefillSizeList();
            UpdateSample();
            return 0;
        case kSizeList:
            if (code == kCodeChanged || code == kCodeTyped) {
                UpdateSample();
            } else if (code == kCodeFocusLost || code == kCodeListClosed) {
                // The size must be stored in the format before the sheet is told to update its
                // relative size.
                ControlsToData();
                sheet->UpdateRelativeSize();
                UpdateSample();
            }
            return 0;
        case kSmallCaps:
            if (code != kCodeClicked) return 0;
            // Switching off empties the size field, switching on proposes 75. An undefined box is
            // treated like a cleared one and set to 0.
            if (Undefined(t[kSmallCapsField]) || t[kSmallCapsField].value == 0) {
                SetFieldWord(&t[kSmallCapsField], 0);
                SetFieldWord(&t[kSmallCapsSizeField], kValueUndefined);
            } else {
                SetFieldWord(&t[kSmallCapsSizeField], kDefaultSmallCaps);
            }
            UpdateSample();
            return 1;
        case kSmallCapsSize:
            // Changing the size implies small caps, so the box is ticked along with it.
            if (code == kCodeChanged) {
                SetFieldWord(&t[kSmallCapsField], 1);
                return 1;
            }
            if (code == kCodeFocusLost) UpdateSample();
            return 0;
        case kColour:
        case kBackground:
            if (code == kCodeFocusLost || code == kCodeChanged || code == kCodeListClosed) UpdateSample();
            return 0;
        case kUnderline:
            if (code == kCodeClicked || code == kCodeListClosed) UpdateSample();
            return 0;
        case kItalic:
        case kStrike:
        case kCapitals:
        case kSingleLine:
        case kDoubleLine:
        case kBold:
        case kMarked:
        case kHidden:
        case kProtected:
            if (code == kCodeClicked) UpdateSample();
            return 0;
        default:
            return 0;
    }
}

LRESULT CharacterFontPage::DispatchMessageMap(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kFieldsWritten:
            RefillSizeList();
            return 0;
        case kFieldPageMayEnd:
            return CheckSize();
        case kFieldDrawRequest: {
            const auto* item = reinterpret_cast<const DrawItemRecord*>(lParam);
            if (!item || static_cast<int>(item->controlId) != kCharacterSampleItem) return 1;
            // The font chosen is interned only on confirmation; until then the name stands for it.
            CharFormat shown = *format;
            // With a name chosen but no index yet, index 0 keeps the sample from counting as
            // having no font. It is set in the copy, so the format itself stays unset.
            if (fontName[0] && shown.font == kUnsetWord) shown.font = 0;
            DrawCharacterSample(w, document, &shown, fontName, item, sheet->sample);
            return 1;
        }
        case WM_COMMAND:
            return OnCommand(LOWORD(wParam), HIWORD(wParam));
        default:
            return CharacterSheetPage::DispatchMessageMap(w, message, wParam, lParam);
    }
}
