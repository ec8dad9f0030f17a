// A long document of plain paragraphs in three fonts with bold and italic
// runs, built through the document model for the layout and paint benchmarks.
#pragma once

#include <cstring>
#include <random>
#include <string>

#include "base/resources/resource_file.h"
#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"

namespace bench_document {

inline constexpr size_t kTextBytes = 1200 * 1000;  // about 1.2 MB of text

inline std::string Words(std::mt19937& random, size_t bytes) {
    static const char* const kWords[] = {"the",  "formatter", "lays",    "out",    "rows",   "of",
                                         "text", "into",      "columns", "and",    "pages",  "while",
                                         "a",    "document",  "is",      "edited", "quickly"};
    std::string s;
    while (s.size() < bytes) {
        s += kWords[random() % (sizeof kWords / sizeof kWords[0])];
        s += ' ';
    }
    return s;
}

// A paragraph with a bold and an italic run inside it.
inline std::string WithRuns(std::mt19937& random, size_t bytes) {
    char code[kAttributeCodeLength];
    auto run = [&](int kind, int on) {
        WriteAttributeCode(kind, on, code);
        std::string text(code, kAttributeCodeLength);
        text += Words(random, 20 + random() % 40);
        WriteAttributeCode(kind, kValueToBase, code);
        return text + std::string(code, kAttributeCodeLength);
    };
    return Words(random, bytes / 3) + run(kKindWeight, kAttrWeightBold) + Words(random, bytes / 3) +
           run(kKindItalic, 1) + Words(random, bytes / 3);
}

// New documents take their default styles' names from the resource file.
inline void OpenProgramResources() {
    std::string folder;
    for (char c : std::string(QWK_PROGRAM_DIR)) folder += c == '/' ? '\\' : c;
    OpenResourceFile((folder + "\\").c_str(), "qwk32", 2, "335", 18393);
}

// Fills a new document's main text paragraph by paragraph: the first text
// goes into the paragraph the flow has, each further one into a new
// paragraph before the final paragraph mark.
class MainTextFiller {
public:
    explicit MainTextFiller(Document* d) : d_(d), mark_(d->mainFlow->firstParagraph->next) {}
    Paragraph* Add(const std::string& text) {
        Paragraph* p = first_ ? d_->mainFlow->firstParagraph : AllocParagraph(d_, 0, 1);
        if (!first_) {
            p->previous = mark_->previous;
            p->next = mark_;
            mark_->previous->next = p;
            mark_->previous = p;
        }
        first_ = false;
        SetParagraphTextLength(p, static_cast<uint16_t>(text.size()));
        std::memcpy(p->text, text.data(), text.size());
        return p;
    }

private:
    Document* d_;
    Paragraph* mark_;
    bool first_ = true;
};

// An empty document measured on the layout device.
inline Document* NewDocument() {
    if (!LayoutDevice()) SetCurrentPrinter(nullptr);
    Document* d = CreateDocument(nullptr, 0);
    d->fontContext = LayoutDevice();
    return d;
}

// A document of count paragraphs, text(i) the i-th, laid out completely.
template <typename Text>
Document* PlainDocument(int count, Text text) {
    Document* d = NewDocument();
    MainTextFiller filler(d);
    for (int i = 0; i < count; ++i) filler.Add(text(i));
    InvalidateFlowLayout(d->mainFlow, nullptr, kInvalidateNoReuse);
    FormatFlowCompletely(d->mainFlow, nullptr);
    return d;
}

inline Document* BuildDocument(size_t textBytes, size_t* characters) {
    OpenProgramResources();
    Document* d = NewDocument();
    const char* faces[] = {"Times New Roman", "Arial", "Courier New"};
    int formats[3];
    for (int i = 0; i < 3; ++i) {
        CharFormat chars = d->charFormats.records[0];
        chars.font = static_cast<int16_t>(InternFontName(d, faces[i]));
        chars.size = 260;  // 13 points
        ParaFormat para = d->paraFormats.records[0];
        para.charFormat = static_cast<int16_t>(InternCharFormat(d, &chars, 0));
        para.spaceAfter = 60;
        formats[i] = InternParagraphFormat(d, &para, 0);
    }
    std::mt19937 random(7);
    MainTextFiller filler(d);
    *characters = 0;
    for (size_t i = 0; *characters < textBytes; ++i) {
        const std::string text = WithRuns(random, 300 + random() % 600);
        Paragraph* p = filler.Add(text);
        p->paraFormat = static_cast<uint16_t>(formats[i % 3]);
        *characters += text.size();
    }
    return d;
}

}  // namespace bench_document
