/*
 * Stores a paragraph style from the dialog state: gaps in the edited format are filled from the
 * style's old definition, the records the sub-dialogs chose are interned, then the format itself,
 * and the style record goes in last. A pool that refuses ends the work before the style table is
 * touched.
 */
#include "formatdialogs/paragraph_style_definition.h"

#include <initializer_list>

#include "base/text/strings.h"
#include "document/formats/borders.h"
#include "document/formats/char_formats.h"
#include "document/formats/numbering.h"
#include "document/formats/para_formats.h"
#include "document/formats/tab_stops.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "editing/formatting/paragraph_dialog_state.h"
#include "editing/undo/undo_records.h"
#include "formatdialogs/style_chains.h"

namespace {

// Marks a word of the format that the dialogs left unset. Index() cannot return it, since its
// results run from -1 to 0x7FFF.
constexpr int16_t kUnset = static_cast<int16_t>(0x8000);

// An interned index, or -1 when the pool refused.
int16_t Index(int found) {
    // A found index of 40000 would wrap to -25536 in 16 bits, so it is refused as -1 like a failed
    // lookup.
    return found < 0 || found > 0x7FFF ? static_cast<int16_t>(-1) : static_cast<int16_t>(found);
}

}  // namespace

int BasedOnMakesCycle(const Document* document, int32_t chosen, int32_t edited) {
    return BasedOnLeadsTo(document->paraStyles.records, document->paraStyles.count, chosen, edited);
}

int StoreParagraphStyle(Document* document, ParagraphDialogState* state, const ParaFormat* edited,
                        const char* basedOnName, const char* nextName, uint16_t shortcut) {
    if (!state->styleName[0]) return 1;
    // Undo begins once per state. NewStyle begins it itself and hands over a state with
    // styleStored already set, so it is not begun again here.
    if (!state->styleStored && state->view)
        BeginParaFormatUndo(state->view->currentFlow, state->view, kUndoTypeParagraphDialog);
    state->styleStored = 1;
    const int existing = FindParaStyle(document, state->styleName);
    // The format has to carry its style's index before the style exists, so a new style counts on
    // the slot just past the last one.
    const int32_t index = existing >= 0 ? existing : GetParaStyleCount(document);
    ParaFormat format = *edited;
    format.paraStyle = static_cast<int16_t>(index);
    // What the sub-dialogs left alone stays as the style had it.
    if (existing >= 0) {
        const int16_t own = document->paraStyles.records[existing].paraFormat;
        if (ValidParaFormat(document, own)) {
            const ParaFormat& old = document->paraFormats.records[own];
            for (int16_t ParaFormat::*word : {&ParaFormat::charFormat, &ParaFormat::tabSet, &ParaFormat::numbering,
                                              &ParaFormat::dropInitial, &ParaFormat::borders})
                if (format.*word == kUnset) format.*word = old.*word;
        }
    }
    if (state->charFormat && (format.charFormat = Index(InternCharFormat(document, state->charFormat, -1))) < 0)
        return 0;
    if (state->tabSet && (format.tabSet = Index(FindOrAddTabSet(document, state->tabSet))) < 0) return 0;
    if (state->numbering && (format.numbering = Index(InternNumbering(document, state->numbering))) < 0) return 0;
    if (state->borderSet && (format.borders = Index(InternBorderSet(document, state->borderSet))) < 0) return 0;

    ParaStyle style = {};
    // Starting from the old record keeps what is not assigned below, such as basedOn when the
    // given name finds no style.
    if (existing >= 0) style = document->paraStyles.records[existing];
    StrCopyN(style.name, state->styleName, kParaStyleNameSize - 1);
    style.flags = kNormalStyleFlags;
    // Each of the three is read on its own: a name that names no style does not drop the others.
    const int basedOn = basedOnName && basedOnName[0] ? FindParaStyle(document, basedOnName) : -1;
    if (basedOn >= 0) style.basedOn = static_cast<int16_t>(basedOn);
    if (existing < 0 && basedOn < 0) style.basedOn = 0;
    const int next = nextName && nextName[0] ? FindParaStyle(document, nextName) : -1;
    style.nextStyle = static_cast<int16_t>(next >= 0 ? next : index);
    style.shortcut = shortcut;
    // Interned only now, because the record contains the indexes assigned above.
    const int formatIndex = InternParagraphFormat(document, &format, -1);
    if (formatIndex < 0) return 0;
    style.paraFormat = static_cast<int16_t>(formatIndex);
    return AddParaStyle(document, &style) >= 0;
}
