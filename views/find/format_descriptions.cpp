/*
 * Puts the character and paragraph settings of a format into words, as one line of text.
 * EachCharItem and EachParaItem walk the settings, build a wording for those that apply, and hand
 * it to a callback. The Describe functions supply callbacks that append to the caller's buffer and
 * stop at the first wording that does not fit, ending the text with an ellipsis. DescribeFormats
 * joins both halves and reports which of them has anything to say.
 */
#include "views/find/format_descriptions.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/numbers/muldiv.h"
#include "base/numbers/regional_settings.h"
#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/resource_format.h"
#include "dialogs/dialogs.h"
#include "document/formats/char_formats.h"
#include "document/formats/palette.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "editing/formatting/paragraph_dialog_state.h"
#include "formatdialogs/formatdialogs.h"
#include "language/language.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int kItemSize = 64;
// The ellipsis takes four characters and a terminator, five bytes, so text held to size - 6 can
// still take it whole.
constexpr int kEllipsisRoom = 6;
constexpr char kEllipsis[] = " ...";

// One setting packed in a bit field. The field's value is added to baseText, so a group's wordings
// need consecutive resource numbers in value order: attributes 0x0020 under mask 0x0030 and shift
// 4 give 2, hence kTextFindNoUnderline + 2.
struct Group {
    uint16_t mask;
    int shift;
    int baseText;
};

// A group's position here is also its bit number in the format's mixed field, and position 0 is
// treated apart as the weight, so the order cannot change freely.
constexpr Group kCharGroups[kAttributeGroupCount] = {
    {0x000F, 0, kTextFindNotBold},         {0x0030, 4, kTextFindNoUnderline}, {0x0080, 7, kTextFindNotItalic},
    {0x0800, 11, kTextFindNotStruckOut},   {0x0200, 9, kTextFindNotCapitals}, {0x0400, 10, kTextFindNotMarked},
    {0x0040, 6, kTextFindSingleUnderline}, {0x2000, 13, kTextFindNotHidden},  {0x4000, 14, kTextFindNotProtected}};
constexpr Group kParaGroups[7] = {{0x0003, 0, kTextFindAlignLeft},       {0x000C, 2, kTextFindNoHyphenation},
                                  {0x0010, 4, kTextFindNoColumnBreak},   {0x0040, 6, kTextFindNoPageBreak},
                                  {0x0080, 7, kTextFindNotKeptWithNext}, {0x0100, 8, kTextFindNotKeptTogether},
                                  {0x0200, 9, kTextFindNoWidowControl}};
// Bits of the paragraph format's mixed field, matched to kParaGroups by position. They skip 0x08,
// so the shift by index used for characters would not do here.
constexpr uint8_t kParaGroupMixed[7] = {0x01, 0x02, 0x04, 0x10, 0x20, 0x40, 0x80};

// Appends within a buffer of size bytes, cutting what does not fit.
void Append(char* out, const char* text, size_t size) {
    size_t length = std::strlen(out);
    while (*text && length + 1 < size) out[length++] = *text++;
    out[length] = 0;
}

// out must hold kItemSize bytes, as that size is passed whatever buffer comes in.
void LoadText(int number, char* out) { LoadResString(nullptr, static_cast<uint32_t>(number), out, kItemSize); }

// "Language" and the name of a language number, as the language lists
// name it; false when the list has no entry for it.
bool NameLanguage(int language, char* out) {
    int32_t count = 0;
    auto** names = static_cast<char**>(LoadResBlock(nullptr, kListLanguages, &count));
    const int entry = LanguageToListPosition(language - 1) + 1;
    const bool named = names != nullptr && count >= language && entry >= 0 && entry < count;
    if (named) {
        char word[kItemSize];
        LoadText(kTextFindLanguage, word);
        FormatText(out, kItemSize, "%s %s", word, names[entry]);
    }
    MemFree(names);
    return named;
}

// The wordings of a character format in order; each calls add, which
// answers false to stop.
template <typename Add>
bool EachCharItem(Document* document, const CharFormat& f, Add add) {
    // One buffer serves item after item, so add must copy the text before it returns.
    char item[kItemSize];
    if (f.style != kUnsetWord && f.style >= 0 && f.style < document->charStyles.count) {
        FormatResourceText(item, sizeof item, kTextFindStyle, document->charStyles.records[f.style].name);
        if (!add(item)) return false;
    }
    if (f.font != kUnsetWord && f.font >= 0 && f.font < document->fonts.count) {
        if (!add(document->fonts.records[f.font].name)) return false;
    }
    if (f.size != kUnsetWord) {
        char number[kFieldNumberTextSize], unit[kItemSize];
        // Sizes count 1200 to the inch and an inch has 720 tenths of a point: 200 gives 120, shown
        // without decimals as 12, and 175 gives 105, shown with one as 10.5.
        const int32_t tenths = MulDivRound(f.size, 720, 1200);
        FormatScaledNumber(tenths, 10, tenths % 10 ? 1 : 0, number);
        LoadText(kTextFindPoints, unit);
        FormatText(item, sizeof item, "%s %s", number, unit);
        if (!add(item)) return false;
    }
    if (f.colour != kUnsetWord) {
        const PaletteEntry* entry = GetPaletteEntry(nullptr, f.colour);
        if (entry && !add(entry->name)) return false;
    }
    if (f.background != kUnsetWord) {
        // 0 stands for no background, so palette numbers are stored one higher: 1 means palette
        // entry 0. A number without an entry hands on an empty text, which the callbacks below
        // skip.
        const PaletteEntry* entry = f.background ? GetPaletteEntry(nullptr, f.background - 1) : nullptr;
        if (f.background == 0) LoadText(kTextFindNoBackground, item);
        if (!add(f.background ? (entry ? entry->name : "") : item)) return false;
    }
    if (f.smallCaps != kUnsetByte) {
        if (f.smallCaps)
            FormatResourceNumber(item, sizeof item, kTextFindSmallCaps, f.smallCaps);
        else
            LoadText(kTextFindNoSmallCaps, item);
        if (!add(item)) return false;
    }
    // The stored byte is 50 less than the number shown, so 70 reads as 120; 0 is passed over.
    if (f.scale != kUnsetByte && f.scale) {
        FormatResourceNumber(item, sizeof item, kTextFindScale, f.scale + 50);
        if (!add(item)) return false;
    }
    if (f.width != kUnsetByte && f.width) {
        FormatResourceNumber(item, sizeof item, kTextFindWidth, f.width + 50);
        if (!add(item)) return false;
    }
    // The sign picks the wording and the number is shown without it: -30 gives the lowered text
    // with 30 and raisedSize.
    if (f.offset != kUnsetOffset) {
        if (f.offset == 0)
            LoadText(kTextFindOnBaseline, item);
        else
            FormatResourceNumbers(item, sizeof item, f.offset < 0 ? kTextFindLowered : kTextFindRaised,
                                  f.offset < 0 ? -f.offset : f.offset, f.raisedSize);
        if (!add(item)) return false;
    }
    if (f.hyperlink != kUnsetWord && f.hyperlink) {
        LoadText(kTextFindHyperlink, item);
        if (!add(item)) return false;
    }
    if (f.language == kNoProofingLanguage) {
        LoadText(kTextFindNoLanguage, item);
        if (!add(item)) return false;
    } else if (f.language != kUnsetByte && NameLanguage(f.language, item)) {
        if (!add(item)) return false;
    }
    for (int g = 0; g < kAttributeGroupCount; ++g) {
        if (f.mixed & (1u << g)) continue;
        const Group& group = kCharGroups[g];
        int value = (f.attributes & group.mask) >> group.shift;
        // The weight field has 16 possible values but two wordings, so everything from
        // kAttrWeightBold up becomes 1 and the rest 0. A raw weight added to baseText would pick
        // an unrelated text.
        if (g == 0) value = value >= kAttrWeightBold ? 1 : 0;
        LoadText(group.baseText + value, item);
        if (!add(item)) return false;
    }
    return true;
}

// Follows the same rule for add as EachCharItem. A null details leaves out the parts listed at the
// end.
template <typename Add>
bool EachParaItem(Document* document, const ParaFormat& f, const ParagraphDialogState* details, Add add) {
    char item[kItemSize];
    if (f.paraStyle != kUnsetWord && f.paraStyle >= 0 && f.paraStyle < document->paraStyles.count) {
        FormatResourceText(item, sizeof item, kTextFindStyle, document->paraStyles.records[f.paraStyle].name);
        if (!add(item)) return false;
    }
    if (f.outlineLevel != kUnsetByte) {
        FormatResourceNumber(item, sizeof item, kTextFindOutlineLevel, f.outlineLevel);
        if (!add(item)) return false;
    }
    const uint16_t indentUnit = TheRegionalSettings() && TheRegionalSettings()->measureUnit == kMeasureUnitCentimetre
                                    ? kFieldUnitCentimetre
                                    : kFieldUnitInch;
    // Values count 1200 to the inch. Indents get one decimal and paragraph spacing whole points,
    // so a spaceBefore of 200 reads as 12 points.
    const struct {
        int16_t value;
        int label;
        int decimals;
        uint16_t unit;
    } measures[] = {{f.firstIndent, kTextFindFirstLineIndent, 1, indentUnit},
                    {f.rightIndent, kTextFindRightIndent, 1, indentUnit},
                    {f.leftIndent, kTextFindLeftIndent, 1, indentUnit},
                    {f.spaceBefore, kTextFindSpaceBefore, 0, kFieldUnitPoint},
                    {f.spaceAfter, kTextFindSpaceAfter, 0, kFieldUnitPoint}};
    for (const auto& m : measures) {
        if (m.value == kUnsetWord) continue;
        char label[kItemSize];
        FormatMeasurement(m.value, 1200, m.decimals, m.unit, item);
        LoadText(m.label, label);
        Append(item, label, sizeof item);
        if (!add(item)) return false;
    }
    if (static_cast<int16_t>(f.lineSpacing) != kUnsetWord) {
        char value[kFieldNumberTextSize];
        // The form bits choose how the low 14 bits are read: with neither set they are a
        // percentage, so 150 gives "150%"; with one set they are a distance in 1200ths of an inch,
        // so 200 gives 12 points.
        const uint16_t form = f.lineSpacing & (kLineSpacingExact | kLineSpacingAtLeast);
        const int32_t amount = f.lineSpacing & 0x3FFF;
        // If form matches no branch, item stays empty and is passed over below. Without this it
        // would still hold the previous setting's wording and add that twice.
        item[0] = 0;
        if (form == 0) {
            FormatText(value, sizeof value, "%d%%", amount);
            FormatResourceText(item, sizeof item, kTextFindLineSpacing, value);
        } else if (form == kLineSpacingAtLeast || form == kLineSpacingExact) {
            FormatMeasurement(amount, 1200, 0, kFieldUnitPoint, value);
            FormatResourceText(item, sizeof item,
                               form == kLineSpacingAtLeast ? kTextFindLineSpacingAtLeast : kTextFindLineSpacingExactly,
                               value);
        }
        if (item[0] && !add(item)) return false;
    }
    for (int g = 0; g < 7; ++g) {
        if (f.mixed & kParaGroupMixed[g]) continue;
        const Group& group = kParaGroups[g];
        LoadText(group.baseText + ((f.flags & group.mask) >> group.shift), item);
        if (!add(item)) return false;
    }
    if (details) {
        const struct {
            const void* set;
            int text;
        } parts[] = {{details->charFormat, kTextFindCharacterFormat},
                     {details->tabSet, kTextFindTabs},
                     {details->numbering, kTextFindNumbering},
                     {details->borderSet, kTextFindBorders},
                     {details->dropCap, kTextFindDropCap}};
        for (const auto& part : parts) {
            if (!part.set) continue;
            LoadText(part.text, item);
            if (!add(item)) return false;
        }
    }
    return true;
}

}  // namespace

int AppendWithSeparator(char* out, const char* item, int size, const char* separator) {
    // The separator goes in before the length test, so a refused item leaves it at the end of out.
    // The item itself is added whole or not at all.
    if (out[0]) Append(out, separator, static_cast<size_t>(size));
    const size_t length = std::strlen(out) + std::strlen(item) + 1;
    if (length > static_cast<size_t>(size)) return 0;
    Append(out, item, static_cast<size_t>(size));
    return 1;
}

int DescribeCharFormat(Document* document, const CharFormat* format, char* out, int size, const char* separator) {
    out[0] = 0;
    // Items stop six bytes short of the buffer, while the ellipsis is added against the full size.
    // size must be more than kEllipsisRoom.
    const int usable = size - kEllipsisRoom;
    const bool fitted = EachCharItem(document, *format, [&](const char* item) {
        if (!item[0]) return true;  // an empty wording adds nothing
        return AppendWithSeparator(out, item, usable, separator) != 0;
    });
    if (!fitted) Append(out, kEllipsis, static_cast<size_t>(size));
    return fitted ? 1 : 0;
}

// Returns 1 when the text was cut and 0 when it fitted, the reverse of DescribeCharFormat. A
// nonzero leading puts the separator before the first item too, for text that continues an earlier
// part.
int DescribeParaFormat(Document* document, const ParaFormat* format, const ParagraphDialogState* details, char* out,
                       int size, const char* separator, int leading) {
    out[0] = 0;
    const size_t usable = static_cast<size_t>(size - kEllipsisRoom);
    const bool fitted = EachParaItem(document, *format, details, [&](const char* item) {
        if (!item[0]) return true;
        const size_t room = std::strlen(out) + (leading || out[0] ? std::strlen(separator) : 0) + std::strlen(item);
        if (room + 1 > usable) return false;
        if (leading || out[0]) Append(out, separator, usable);
        Append(out, item, usable);
        return true;
    });
    if (!fitted) Append(out, kEllipsis, static_cast<size_t>(size));
    return fitted ? 0 : 1;
}

int DescribeFormats(Document* document, const CharFormat* charFormat, const ParaFormat* paraFormat,
                    const ParagraphDialogState* details, char* out, int size, const char* separator) {
    int bits = 0;
    const int fitted = DescribeCharFormat(document, charFormat, out, size, separator);
    const size_t charLength = std::strlen(out);
    if (charLength) bits |= kDescribedChar;
    if (fitted) {
        // The paragraph part goes on at the terminator of the character part. Fitted character
        // text is at most size - 7 long, so at least 7 bytes remain, enough for an ellipsis even
        // when no paragraph item fits.
        char* rest = out + charLength;
        DescribeParaFormat(document, paraFormat, details, rest, size - static_cast<int>(charLength), separator,
                           charLength ? 1 : 0);
        if (rest[0]) bits |= kDescribedPara;
    } else {
        // The paragraph part is not shown; it is built only to learn whether it is empty.
        char probe[32];
        // 32 bytes are enough: if the first wording is too long for them, the ellipsis is written
        // instead and probe is still not empty.
        DescribeParaFormat(document, paraFormat, details, probe, sizeof probe, separator, 0);
        if (probe[0]) bits |= kDescribedPara;
    }
    return bits;
}

int ShowFormatDescription(HWND dialog, int control, Document* document, const CharFormat* charFormat,
                          const ParaFormat* paraFormat, const ParagraphDialogState* details, char* copy) {
    char line[kFormatDescriptionSize];
    const int bits = DescribeFormats(document, charFormat, paraFormat, details, line, sizeof line, ",");
    SendItemMessage(dialog, control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(line));
    // copy may be null; otherwise it needs room for kFormatDescriptionSize bytes, since strcpy is
    // given no limit.
    if (copy) std::strcpy(copy, line);
    return bits;
}
