// A whole document (CreateDocument) laid out against the layout device, with
// helpers to build its main text paragraph by paragraph and read its rows.
#pragma once
#include <string>
#include <vector>

#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"

struct Paragraph;
struct LineRecord;
struct TextFlow;

class LayoutDocument {
public:
    LayoutDocument();
    ~LayoutDocument();
    LayoutDocument(const LayoutDocument&) = delete;
    LayoutDocument& operator=(const LayoutDocument&) = delete;

    Document* doc() const { return doc_; }
    // A CharFormat of the face at `size` (1/1200 inch) with attribute bits.
    int CharFormatOf(const char* face, int size, uint16_t attributes = kAttrWeightNormal);
    // A ParaFormat like format 0 with the given changes applied by `edit`.
    template <typename Edit>
    int ParaFormatWith(Edit edit) {
        ParaFormat format = doc_->paraFormats.records[0];
        edit(format);
        return InternParagraphFormat(doc_, &format, 0);
    }
    // Appends a paragraph (before the final paragraph mark) with the text.
    Paragraph* Add(const std::string& text, int paraFormat = 0);
    // Lays the main text out completely; 1 on success.
    int Layout();
    int PageCount() const;
    // The first LineRecord of each display row of a paragraph.
    std::vector<const LineRecord*> Rows(const Paragraph* paragraph) const;
    std::string RowText(const Paragraph* paragraph, const LineRecord* row) const;

private:
    Document* doc_;
    bool usedFirst_ = false;  // the flow's own first paragraph holds text
};

// Writes the text into the flow's (empty) first paragraph, or into a new
// paragraph before the flow's final mark; NULL when out of memory.
Paragraph* AddFlowParagraph(Document* document, TextFlow* flow, const std::string& text, bool intoFirst);

// As at start-up, for edits in views without a window: the memory reserve
// armed (copies for undo steps check it) and the reference context they draw
// into. 1 when ready.
int PrepareWindowlessEditing();

// The text of a laid-out paragraph's records that show field results.
std::string ShownFieldResults(const Paragraph* paragraph);

// The advance width of a code in the CharFormat's font on the layout device.
int32_t CharWidth(Document* document, int charFormat, unsigned code);
