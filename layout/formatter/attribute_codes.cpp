#include "layout/formatter/attribute_codes.h"

#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"

int BaseCharFormatOf(const Document* document, int style, int paraFormat) {
    const int base = document->paraFormats.records[paraFormat].charFormat;
    if (style >= 0 && style != document->charFormats.records[base].style)
        return document->charStyles.records[style].charFormat;
    return base;
}
