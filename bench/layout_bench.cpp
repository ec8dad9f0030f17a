// The formatter on whole documents against the layout device: a long
// document of plain paragraphs in three fonts with bold and italic runs laid
// out completely, one idle step after an edit near the start of a laid-out
// document, and the bytes of layout records per character of text.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>

#include "base/memory/pool.h"
#include "base/resources/resource_file.h"
#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "layout/formatter/layout_records.h"

namespace {

constexpr size_t kTextBytes = 1200 * 1000;  // about 1.2 MB of text

std::string Words(std::mt19937& random, size_t bytes) {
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
std::string WithRuns(std::mt19937& random, size_t bytes) {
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
void OpenProgramResources() {
    std::string folder;
    for (char c : std::string(QWK_PROGRAM_DIR)) folder += c == '/' ? '\\' : c;
    OpenResourceFile((folder + "\\").c_str(), "qwk32", 2, "335", 18393);
}

Document* BuildDocument(size_t textBytes, size_t* characters) {
    OpenProgramResources();
    if (!LayoutDevice()) SetCurrentPrinter(nullptr);
    Document* d = CreateDocument(nullptr, 0);
    d->fontContext = LayoutDevice();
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
    Paragraph* last = d->mainFlow->firstParagraph->next;
    *characters = 0;
    for (size_t i = 0; *characters < textBytes; ++i) {
        const std::string text = WithRuns(random, 300 + random() % 600);
        Paragraph* p = i == 0 ? d->mainFlow->firstParagraph : AllocParagraph(d, 0, 1);
        if (i != 0) {
            p->previous = last->previous;
            p->next = last;
            last->previous->next = p;
            last->previous = p;
        }
        SetParagraphTextLength(p, static_cast<uint16_t>(text.size()));
        std::memcpy(p->text, text.data(), text.size());
        p->paraFormat = static_cast<uint16_t>(formats[i % 3]);
        *characters += text.size();
    }
    return d;
}

void FullLayout(Document* d) {
    InvalidateFlowLayout(d->mainFlow, nullptr, kInvalidateNoReuse);
    FormatFlowCompletely(d->mainFlow, nullptr);
}

void Destroy(Document* d) {
    FreeScreenFonts(d);
    DestroyDocument(d);
}

void BM_LayOutALongDocumentCompletely(benchmark::State& state) {
    size_t characters = 0;
    Document* d = BuildDocument(kTextBytes, &characters);
    for (auto _ : state) FullLayout(d);
    const int pages = d->mainFlow->pageCount;
    state.counters["pages"] = pages;
    state.counters["pages_per_second"] =
        benchmark::Counter(static_cast<double>(pages) * state.iterations(), benchmark::Counter::kIsRate);
    // Layout records on top of the document: the LineRecords of every
    // paragraph (their pool blocks) and the page records.
    size_t bytes = sizeof(PageRecord) * d->mainFlow->pageCount;
    for (Paragraph* p = d->mainFlow->firstParagraph; p; p = p->next) bytes += PoolBlockSize(p->lines) + 4;
    state.counters["layout_bytes_per_char"] = static_cast<double>(bytes) / static_cast<double>(characters);
    Destroy(d);
}
BENCHMARK(BM_LayOutALongDocumentCompletely)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// One idle step (one row) after an edit in a paragraph near the start of a
// laid-out document of about 200 pages.
void BM_IdleStepAfterAnEditNearTheStart(benchmark::State& state) {
    size_t characters = 0;
    Document* d = BuildDocument(kTextBytes * 2 / 5, &characters);
    FullLayout(d);
    Paragraph* edited = d->mainFlow->firstParagraph->next->next;
    int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        edited->text[0] = edited->text[0] == 'a' ? 'b' : 'a';
        edited->flags |= kChangeMarksText;
        TextPosition from{};
        from.paragraph = edited;
        from.ordinal = edited->ordinal;
        InvalidateFlowLayout(d->mainFlow, &from, 0);
        state.ResumeTiming();
        FormatStep(d->mainFlow, nullptr);
        ++steps;
        state.PauseTiming();
        FormatFlowCompletely(d->mainFlow, nullptr);
        state.ResumeTiming();
    }
    state.counters["pages"] = d->mainFlow->pageCount;
    Destroy(d);
}
BENCHMARK(BM_IdleStepAfterAnEditNearTheStart)->Unit(benchmark::kMicrosecond);

// The whole relayout after that edit: rows that do not move are reused.
void BM_RelayoutAfterAnEditNearTheStart(benchmark::State& state) {
    size_t characters = 0;
    Document* d = BuildDocument(kTextBytes * 2 / 5, &characters);
    FullLayout(d);
    Paragraph* edited = d->mainFlow->firstParagraph->next->next;
    for (auto _ : state) {
        edited->text[0] = edited->text[0] == 'a' ? 'b' : 'a';
        edited->flags |= kChangeMarksText;
        TextPosition from{};
        from.paragraph = edited;
        from.ordinal = edited->ordinal;
        InvalidateFlowLayout(d->mainFlow, &from, 0);
        FormatFlowCompletely(d->mainFlow, nullptr);
    }
    state.counters["pages"] = d->mainFlow->pageCount;
    Destroy(d);
}
BENCHMARK(BM_RelayoutAfterAnEditNearTheStart)->Unit(benchmark::kMillisecond);

}  // namespace
