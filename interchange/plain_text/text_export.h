// Saving a document as plain text: the main flow's paragraphs separated by
// CR LF, inline codes left out, in the 8-bit, DOS, UTF-16 or UTF-8 form.
#pragma once
#include <cstdint>

#include "interchange/plain_text/text_encoding.h"

struct Document;
struct Paragraph;
struct StreamOutput;
struct TextFlow;

// 1 written, 0 failed (a file already there is kept); failureText (when
// given) receives the text for the caller to show (kTextCannotCreateFile,
// kTextWriteFailed).
int ExportTextFile(Document* document, const char* path, TextEncoding encoding, uint32_t* failureText = nullptr);
// 1 when every paragraph was written.
int WriteTextFlowText(TextFlow* flow, StreamOutput* output, TextEncoding encoding);
// 1 when the paragraph (after CR LF unless first) was written.
int WriteParagraphText(const Paragraph* paragraph, StreamOutput* output, TextEncoding encoding, bool first);
