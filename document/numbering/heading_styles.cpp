/*
 * Finds the paragraph style for an outline level by its resource name and, when the document has
 * none, derives one from style 0. The derivation runs from the inside out: character format, then
 * paragraph format, then the style record that refers to it, each step needing the index the
 * previous one returned. A failed lookup or interning ends with -1 before a style is added, though
 * formats interned by then stay in the document.
 */
#include "document/numbering/heading_styles.h"

#include <cstring>

#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "resources/resource_ids.h"

namespace {

// At 1200 units to the inch these are about 20, 16, 14, 12 and 10 points.
constexpr int16_t kHeadingSizes[] = {333, 267, 233, 200, 167};  // levels 1 to 5 and deeper

bool HeadingName(int level, char* name) {
    char text[kParaStyleNameSize * 4];
    if (level == 0) return LoadResString(nullptr, kTextBodyTextName, name, kParaStyleNameSize) > 0;
    // The loaded text is itself the format pattern into which the level is put.
    if (LoadResString(nullptr, kTextHeadingName, text, sizeof text) <= 0) return false;
    FormatText(name, kParaStyleNameSize, text, level);
    return true;
}

}  // namespace

int GetHeadingStyle(Document* document, int level) {
    char name[kParaStyleNameSize] = {};
    if (!HeadingName(level, name)) return -1;
    int found = FindParaStyle(document, name);
    if (found >= 0) return found;
    if (document->paraStyles.count < 1) return -1;

    // Copies are edited here, so style 0 and its formats keep their own values.
    ParaStyle style = document->paraStyles.records[0];
    // Style 0 may come from a file: indexes it holds are checked before use.
    if (!ValidParaFormat(document, style.paraFormat)) return -1;
    ParaFormat format = document->paraFormats.records[style.paraFormat];
    // Deeper levels share the last row: level 7 gets size 167 and the shortcut digit 5.
    int row = level < 5 ? level : 5;
    if (level >= 1) {
        if (!ValidCharFormat(document, format.charFormat)) return -1;
        CharFormat chars = document->charFormats.records[format.charFormat];
        chars.font = static_cast<int16_t>(InternFontName(document, "Arial"));
        chars.size = kHeadingSizes[row - 1];
        chars.attributes = kAttrWeightBold;
        int charFormat = InternCharFormat(document, &chars, 0);
        if (charFormat < 0) return -1;
        format.charFormat = static_cast<int16_t>(charFormat);
    }
    format.outlineLevel = static_cast<uint8_t>(level);
    // The format must name its style before that style exists, so it takes the index the next
    // added style will get. No other style may be added between here and AddParaStyle.
    format.paraStyle = static_cast<int16_t>(GetParaStyleCount(document));
    format.spaceAfter = 100;
    format.flags |= kParaKeepTogether;
    if (level > 1) {
        // The heading one level up, by its own name: the level's number may
        // stand anywhere in the name pattern, not only at its end.
        char parent[kParaStyleNameSize] = {};
        const int parentIndex = HeadingName(level - 1, parent) ? FindParaStyle(document, parent) : -1;
        // A missing parent is not created; the style then keeps the basedOn of style 0.
        if (parentIndex >= 0) style.basedOn = static_cast<int16_t>(parentIndex);
    }
    int paraFormat = InternParagraphFormat(document, &format, 0);
    if (paraFormat < 0) return -1;
    std::memcpy(style.name, name, sizeof style.name);
    style.paraFormat = static_cast<int16_t>(paraFormat);
    // Level 2 gives 0x400 | 0x32, that is 0x432.
    style.shortcut = level == 0 ? 0 : static_cast<uint16_t>(0x400 | ('0' + row));
    return AddParaStyle(document, &style);
}

int CreateDefaultHeadingStyles(Document* document) {
    int result = -1;
    // Ascending order lets each level find its parent. Only the result for level 3 is returned, so
    // an earlier failure does not show in it.
    for (int level = 1; level <= 3; ++level) result = GetHeadingStyle(document, level);
    return result;
}
