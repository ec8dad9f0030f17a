// A character format to apply that names a character style takes the
// style's own values for every field it leaves unset.
#pragma once

struct CharFormat;
struct Document;

// Completes `format` from its style's CharFormat (the hyperlink stays); 1, or
// 0 when the style or its format does not exist (the format is unchanged).
int CompleteFromStyleFormat(Document* document, CharFormat* format);
