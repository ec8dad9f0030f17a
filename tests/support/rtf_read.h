// Reading RTF text into a new document, and what tests look at afterwards.
#pragma once
#include <string>
#include <vector>

#include "tests/support/document_ptr.h"
#include "tests/support/host_folder.h"

struct CharFormat;
struct Paragraph;
struct ParaFormat;
struct TextFlow;

struct RtfReadResult {
    DocumentPtr document;
    int result = 0;
};

// Writes the bytes to a file of the folder and reads it (the document's path
// is set to that file first). laidOut: the text is laid out on the layout
// device while it is read, as in the program.
RtfReadResult ReadRtfText(const HostFolder& folder, const std::string& rtf, int flags = 0, bool laidOut = false);
// Reads the text into read as ReadRtfText does, expecting it to be read; the
// paragraphs of its main text, none when it was not read.
std::vector<Paragraph*> ReadRtfParagraphs(const HostFolder& folder, RtfReadResult& read, const std::string& rtf,
                                          int flags = 0, bool laidOut = false);
// The paragraphs of a flow before its final paragraph.
std::vector<Paragraph*> FlowParagraphs(const TextFlow* flow);
// The characters of a paragraph with its codes left out.
std::string VisibleText(const Paragraph* paragraph);
// The visible texts of the flow's paragraphs.
std::vector<std::string> FlowTexts(const TextFlow* flow);
// The attribute codes of a paragraph as (kind, value) pairs.
std::vector<std::pair<int, int>> AttributeCodes(const Paragraph* paragraph);
const ParaFormat& FormatOf(Document* document, const Paragraph* paragraph);
const CharFormat& BaseCharFormatOf(Document* document, const Paragraph* paragraph);
