// The text of a list template as it is run: placeholders in braces stand for
// the fields of the current record.
#pragma once
#include <cstdint>

// The run form of a template text: CR becomes LF and LF is dropped (a CR LF
// pair gives one LF), the byte 0xB7 becomes a tab, a placeholder naming one
// of the fields (without regard to case) becomes "{n}" with its 1-based
// position, any other placeholder is kept; a '{' without a closing '}' ends
// the text. A new block (free with MemFree), or NULL when memory runs short.
char* PrepareTemplateText(const char* text, char* const* fieldNames, int32_t fieldCount);

// Gives the text of field n (1-based) of the current record, cut to size - 1
// bytes; the length, 0 when the field is empty or unknown.
typedef int32_t (*TemplateFieldText)(int32_t field, char* buffer, int32_t size, void* context);

constexpr int32_t kTemplateFieldTextSize = 511;

// The text one record gives from a run form: literal text as it stands and
// each "{n}" replaced by field n, of which at most 510 characters are used; a
// placeholder that names no field of the source gives nothing. The literal
// text behind an empty placeholder loses its leading spaces, and its leading
// line ends while the text before them ends a line, so that a placeholder
// alone on its line leaves no empty line. A new block (free with MemFree),
// or NULL when memory runs short; *length gets its length.
char* ExpandTemplateRecord(const char* runText, TemplateFieldText fieldText, void* context, int32_t* length);
