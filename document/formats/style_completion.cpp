/*
 * Fills the fields a character format leaves unset from its style: the set fields are laid over a
 * copy of the style's format, which replaces the caller's only at the end, so a failure changes
 * nothing.
 */
#include "document/formats/style_completion.h"

#include "document/formats/char_formats.h"
#include "document/model/document.h"

int CompleteFromStyleFormat(Document* document, CharFormat* format) {
    const int style = format->style;
    if (style < 0 || style >= document->charStyles.count) return 0;
    const int index = document->charStyles.records[style].charFormat;
    if (!ValidCharFormat(document, index)) return 0;
    CharFormat complete = document->charFormats.records[index];
    const int16_t hyperlink = format->hyperlink;
    CopySetCharFields(format, &complete);
    // Assigned after the overlay, so the style's own record does not decide these three.
    complete.style = format->style;
    complete.hyperlink = hyperlink;
    complete.mixed = 0;
    *format = complete;
    return 1;
}
