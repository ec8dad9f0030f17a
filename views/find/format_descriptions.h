// One line of words for the character and paragraph formats a search looks
// for or puts in, as the find and replace dialogs show it under their text
// fields. A format takes part in a search exactly when its wording is not empty.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct CharFormat;
struct Document;
struct ParaFormat;
struct ParagraphDialogState;

// DescribeFormats bits.
constexpr int kDescribedChar = 1;
constexpr int kDescribedPara = 2;
constexpr int kFormatDescriptionSize = 60;

int AppendWithSeparator(char* out, const char* item, int size, const char* separator);
// 1 when every item fitted, 0 when the line was cut (and ends with " ...").
int DescribeCharFormat(Document* document, const CharFormat* format, char* out, int size, const char* separator);
// 0 when every item fitted, 1 when the line was cut.
int DescribeParaFormat(Document* document, const ParaFormat* format, const ParagraphDialogState* details, char* out,
                       int size, const char* separator, int leading);
int DescribeFormats(Document* document, const CharFormat* charFormat, const ParaFormat* paraFormat,
                    const ParagraphDialogState* details, char* out, int size, const char* separator);
// Describes into the dialog control (and into copy when given); the bits.
int ShowFormatDescription(HWND dialog, int control, Document* document, const CharFormat* charFormat,
                          const ParaFormat* paraFormat, const ParagraphDialogState* details, char* copy);
