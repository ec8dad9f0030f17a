// The document information: what the summary dialog shows and RTF carries in
// its information group. Texts are 8-bit and NUL-terminated within their fields.
#pragma once

struct Document;

constexpr int kSummaryTitleSize = 60;
constexpr int kSummarySubjectSize = 60;
constexpr int kSummaryAuthorSize = 60;
constexpr int kSummaryKeywordsSize = 120;
constexpr int kSummaryCommentSize = 256;
constexpr int kEditorNameSize = 64;

struct DocumentSummary {
    char title[kSummaryTitleSize];
    char subject[kSummarySubjectSize];
    char author[kSummaryAuthorSize];
    char keywords[kSummaryKeywordsSize];
    char comment[kSummaryCommentSize];
};

// The document's summary, made empty in the document heap when it has none; NULL when out of memory.
DocumentSummary* EnsureDocumentSummary(Document* document);
