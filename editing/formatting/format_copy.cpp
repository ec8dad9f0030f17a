/*
 * Carries a format record and what it refers to from one document into another. Each copy function
 * checks the source index, takes the record by value, replaces the indexes in it with the results
 * of the functions for those kinds, and gives the finished record to the target. The calls follow
 * the references, so one paragraph format can bring in styles, character formats, fonts, borders
 * and numbering. Formats and styles refer to each other, and the recursion ends because a style is
 * looked up by name before it is copied. A failure passes up as -1, but records already added to
 * the target stay there.
 */
#include "editing/formatting/format_copy.h"

#include "document/formats/borders.h"
#include "document/formats/char_formats.h"
#include "document/formats/numbering.h"
#include "document/formats/palette.h"
#include "document/formats/para_formats.h"
#include "document/formats/tab_stops.h"
#include "document/model/document.h"
#include "fields/fields.h"

namespace {

// Stores a copy's result in the record only when it succeeded. After a failure the field still
// holds the source's index, so the caller must give up the record.
bool Mapped(int index, int16_t* field) {
    if (index < 0) return false;
    *field = static_cast<int16_t>(index);
    return true;
}

// A drop initial has a character format of its own, which must be carried over too; if that fails,
// so does the whole copy.
int CopyDropInitialBetweenDocuments(Document* source, Document* target, int index) {
    if (index < 0 || index >= source->dropCaps.count) return -1;
    ParagraphBaseFormat initial = source->dropCaps.records[index];
    if (!Mapped(CopyCharFormatBetweenDocuments(source, target, initial.charFormat), &initial.charFormat)) return -1;
    return InternDropInitial(target, &initial);
}

}  // namespace

int CopyFontBetweenDocuments(Document* source, Document* target, int index) {
    if (index < 0 || index >= source->fonts.count) return -1;
    return InternFontName(target, source->fonts.records[index].name);
}

int CopyCharFormatBetweenDocuments(Document* source, Document* target, int index) {
    if (!ValidCharFormat(source, index)) return -1;
    CharFormat format = source->charFormats.records[index];
    if (!Mapped(CopyFontBetweenDocuments(source, target, format.font), &format.font)) return -1;
    // Unlike the font, a style number outside the source's pool does not fail the copy; the field
    // goes over unchanged.
    if (format.style >= 0 && format.style < source->charStyles.count &&
        !Mapped(CopyCharStyleBetweenDocuments(source, target, format.style), &format.style))
        return -1;
    if (format.hyperlink > 0 &&
        !Mapped(CopyHyperlinkBetweenDocuments(source, target, format.hyperlink), &format.hyperlink))
        return -1;
    format.colour = static_cast<int16_t>(MapColorIndex(source, target, format.colour));
    // The background is a palette index plus one, so 0 is kept apart and never mapped. For
    // example, 5 stands for entry 4; if that maps to entry 9 in the target, 10 is stored.
    if (format.background > 0)
        format.background = static_cast<int16_t>(MapColorIndex(source, target, format.background - 1) + 1);
    return InternCharFormat(target, &format, 0);
}

int CopyCharStyleBetweenDocuments(Document* source, Document* target, int index) {
    if (index < 0 || index >= source->charStyles.count) return -1;
    const CharStyle original = source->charStyles.records[index];
    const int found = FindCharStyle(target, original.name);
    if (found >= 0) return found;
    // Entered first with neutral references, so that a format or a parent
    // that names this style finds it instead of copying it again.
    CharStyle style = original;
    style.basedOn = 0;
    style.charFormat = 0;
    // The slot is needed before the references are mapped, since the calls below may come back to
    // this very style.
    const int slot = AddCharStyle(target, &style);
    if (slot < 0) return -1;
    if (!Mapped(CopyCharFormatBetweenDocuments(source, target, original.charFormat), &style.charFormat)) return -1;
    // A style based on itself must point at its new place: source style 0 based on 0, entered at
    // slot 3, becomes based on 3.
    const int parent =
        original.basedOn == index ? slot : CopyCharStyleBetweenDocuments(source, target, original.basedOn);
    if (!Mapped(parent, &style.basedOn)) return -1;
    // The record is entered a second time under the same name, now with its references mapped.
    return AddCharStyle(target, &style);
}

// Works like the character style copy, with three references to map. Copying one style can pull in
// a whole chain of others. If A is followed by B and B by A, A is entered first, and the copy of B
// then finds A by name and stops there.
int CopyStyleBetweenDocuments(Document* source, Document* target, int index) {
    if (index < 0 || index >= source->paraStyles.count) return -1;
    const ParaStyle original = source->paraStyles.records[index];
    const int found = FindParaStyle(target, original.name);
    if (found >= 0) return found;
    ParaStyle style = original;
    style.basedOn = 0;
    style.nextStyle = 0;
    style.paraFormat = 0;
    const int slot = AddParaStyle(target, &style);
    if (slot < 0) return -1;
    if (!Mapped(CopyParaFormatBetweenDocuments(source, target, original.paraFormat), &style.paraFormat)) return -1;
    auto related = [&](int other) { return other == index ? slot : CopyStyleBetweenDocuments(source, target, other); };
    if (!Mapped(related(original.basedOn), &style.basedOn)) return -1;
    if (!Mapped(related(original.nextStyle), &style.nextStyle)) return -1;
    return AddParaStyle(target, &style);
}

// The fields are rewritten in place one after another, so after a 0 the record holds a mixture of
// target and source indexes and must be thrown away. Drop initial 0 is left as it is; the other
// references are always mapped, and an invalid one fails the call.
int CopyParaFormatReferences(Document* source, Document* target, ParaFormat* format) {
    if (!Mapped(CopyStyleBetweenDocuments(source, target, format->paraStyle), &format->paraStyle)) return 0;
    if (!Mapped(CopyCharFormatBetweenDocuments(source, target, format->charFormat), &format->charFormat)) return 0;
    if (!Mapped(CopyTabSetBetweenDocuments(source, target, format->tabSet), &format->tabSet)) return 0;
    if (!Mapped(CopyNumberingBetweenDocuments(source, target, format->numbering), &format->numbering)) return 0;
    if (!Mapped(CopyBorderSetBetweenDocuments(source, target, format->borders), &format->borders)) return 0;
    if (format->dropInitial != 0 &&
        !Mapped(CopyDropInitialBetweenDocuments(source, target, format->dropInitial), &format->dropInitial))
        return 0;
    return 1;
}

int CopyParaFormatBetweenDocuments(Document* source, Document* target, int index) {
    if (!ValidParaFormat(source, index)) return -1;
    ParaFormat format = source->paraFormats.records[index];
    if (!CopyParaFormatReferences(source, target, &format)) return -1;
    return InternParagraphFormat(target, &format, 0);
}

int CopyTabSetBetweenDocuments(Document* source, Document* target, int index) {
    if (index < 0 || index >= source->tabSets.count) return -1;
    // Nothing in a tab set is mapped, so the source record can be handed over directly.
    return FindOrAddTabSet(target, &source->tabSets.records[index]);
}

int CopyNumberingBetweenDocuments(Document* source, Document* target, int index) {
    if (index < 0 || index >= source->numberings.count) return -1;
    NumberingFormat numbering = source->numberings.records[index];
    if (numbering.kind != kNumberingNone) {
        // Kinds 10 and 11 label with the number format, other kinds with the bullet format. Just
        // the one in use is mapped.
        const bool numbered = numbering.kind == 10 || numbering.kind == 11;
        int16_t* chars = numbered ? &numbering.numberFormat : &numbering.bulletFormat;
        // A list may leave its label's characters unset: nothing to carry.
        if (ValidCharFormat(source, *chars) && !Mapped(CopyCharFormatBetweenDocuments(source, target, *chars), chars))
            return -1;
    }
    return InternNumbering(target, &numbering);
}

int CopyBorderSetBetweenDocuments(Document* source, Document* target, int index) {
    if (index < 0 || index >= source->borderSets.count) return -1;
    BorderSet set = source->borderSets.records[index];
    MapShadingColors(source, target, &set.shading);
    // The five borders are passed as one array starting at the first, so they must stay adjacent
    // in the record.
    MapBorderColors(source, target, &set.between, 5);  // between, top, bottom, left, right
    return InternBorderSet(target, &set);
}
