// A 500-page document (about 1.2 MB of text with formats and a few objects)
// saved as a native file and loaded whole; and the same file opened with its
// main text read on demand, up to the paragraphs of its first page.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "bench/bench_document.h"
#include "docfile/document_load.h"
#include "docfile/document_save.h"
#include "docfile/file_io.h"
#include "docfile/flow_blocks.h"
#include "document/formats/char_formats.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "layout/formatter/page_breaking.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/model/shape_objects.h"

namespace {

// Times saving a document, loading it whole and reading only its first page. BuildDocument fills
// in text, line records and page records by hand, without running the formatter. Setup builds the
// document and saves it once, so the load benchmarks find a file even when they run alone. The
// first call of TheSetup constructs it, and its destructor removes the files at exit.
constexpr int kPages = 500;
constexpr int kParagraphs = 6000;  // twelve a page
constexpr uint16_t kPlainText = 186;
constexpr int kFirstPageParagraphs = 12;

void BuildDocument(Document* d) {
    // The copy is changed and interned as a format of its own; record 0 stays as it was.
    CharFormat bold = d->charFormats.records[0];
    bold.attributes = kAttrWeightBold;
    const int16_t boldIndex = static_cast<int16_t>(InternCharFormat(d, &bold, -1));
    TextFlow* flow = d->mainFlow;
    // The paragraphs that the new document came with are freed before the flow gets its new chain.
    FreeParagraphChain(d, flow->firstParagraph);
    Paragraph *first = nullptr, *last = nullptr;
    for (int i = 0; i < kParagraphs; ++i) {
        const bool end = i + 1 == kParagraphs;
        // The last paragraph stays empty and gets neither codes nor line records filled in.
        const uint16_t length = end ? 0 : kPlainText + 2 * kAttributeCodeLength;
        Paragraph* p = AllocParagraph(d, length, 2);
        if (!p) {
            std::fprintf(stderr, "paragraph %d not made\n", i);
            std::abort();
        }
        if (!end) {
            // The fill covers the whole length, so the codes must be written after it. They switch
            // bold on at byte 20 and back to the base value at byte 60.
            std::memset(p->text, 'a' + i % 26, length);
            WriteAttributeCode(kKindWeight, kAttrWeightBold, p->text + 20);
            WriteAttributeCode(kKindWeight, kValueToBase, p->text + 60);
            p->lineCount = 2;
            p->lines[0].textLength = length / 2;
            p->lines[1].textOffset = length / 2;
            // The second line takes the remainder, so that both lines add up to the full length
            // even when it is odd.
            p->lines[1].textLength = static_cast<uint16_t>(length - length / 2);
            p->lines[1].charFormat = boldIndex;
        }
        p->ordinal = static_cast<uint16_t>(i);
        p->previous = last;
        if (last)
            last->next = p;
        else
            first = p;
        last = p;
    }
    flow->firstParagraph = first;
    // The page records must exist before the loop below indexes them.
    EnsurePageRecords(flow, kPages);
    Paragraph* at = first;
    for (int page = 0; page < kPages; ++page) {
        PageRecord& record = flow->pageRecords[page];
        record.firstPosition.paragraph = at;
        record.firstPosition.ordinal = at->ordinal;
        record.pageIndex = static_cast<int16_t>(page);
        // Each page moves on by 6000 / 500 = 12 paragraphs: page 0 starts at paragraph 0, page 1
        // at 12, page 499 at 5988. After the last page the walk stops at paragraph 5999, which has
        // no next.
        for (int step = 0; step < kParagraphs / kPages && at->next; ++step) at = at->next;
    }
    // One rectangle each on pages 0, 100, 200, 300 and 400.
    for (int page = 0; page < kPages; page += 100) {
        auto* shape = static_cast<ShapeObject*>(DocumentAlloc(d, sizeof(ShapeObject)));
        shape->kind = kObjectRectangle;
        shape->width = shape->height = 1000;
        shape->page = page;
        shape->orderNumber = -1;
        AddObject(d, shape, kAddObjectBulk);
        d->pages[page].objects = shape;
    }
}

struct Setup {
    Setup() {
        bench_document::OpenProgramResources();
        LoadBuiltinPalette();
        ReserveEmergencyMemory(0);
        path = "/tmp/qwk-docfile-bench-" + std::to_string(getpid()) + ".qwd";
        for (char c : path) device += c == '/' ? '\\' : c;
        document = CreateDocument(nullptr, 0);
        if (!document) {
            std::fprintf(stderr, "no document\n");
            std::abort();
        }
        BuildDocument(document);
        SaveDocument(document, device.c_str());
    }
    ~Setup() {
        DestroyDocument(document);
        std::remove(path.c_str());
        // Cuts off the three letters of the extension to remove a backup of the same name too; if
        // there is none, the failed removal has no effect.
        std::remove((path.substr(0, path.size() - 3) + "bak").c_str());
    }
    std::string path;
    std::string device;
    Document* document = nullptr;
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

void BM_SaveDocument(benchmark::State& state) {
    Setup& s = TheSetup();
    for (auto _ : state) {
        if (!SaveDocument(s.document, s.device.c_str())) state.SkipWithError("save failed");
    }
    FILE* f = std::fopen(s.path.c_str(), "rb");
    std::fseek(f, 0, SEEK_END);
    state.counters["file_bytes"] = static_cast<double>(std::ftell(f));
    std::fclose(f);
}

void BM_LoadDocumentWhole(benchmark::State& state) {
    Setup& s = TheSetup();
    for (auto _ : state) {
        Document* loaded = CreateDocument(nullptr, 0);
        // LoadDocument alone can leave paragraphs unread, so the rest is fetched as well; after a
        // failed load the second call is skipped.
        if (!LoadDocument(loaded, s.device.c_str(), kLoadNative, 0) || !ReadRemainingParagraphs(loaded))
            state.SkipWithError("load failed");
        DestroyDocument(loaded);
    }
}

void BM_FirstPageOnDemand(benchmark::State& state) {
    Setup& s = TheSetup();
    double fraction = 0;
    for (auto _ : state) {
        Document* loaded = CreateDocument(nullptr, 0);
        // The count runs on across loads, so only the difference belongs to this one.
        const int64_t before = NativeFileBytesRead();
        if (!LoadDocument(loaded, s.device.c_str(), kLoadNative, 0)) state.SkipWithError("load failed");
        Paragraph* p = loaded->mainFlow->firstParagraph;
        // The first paragraph is already there, so counting from 1 makes 11 fetches for 12
        // paragraphs; a shorter text ends the loop early.
        for (int i = 1; p && i < kFirstPageParagraphs; ++i) p = FetchNextParagraph(loaded->mainFlow, p);
        fraction = static_cast<double>(NativeFileBytesRead() - before) /
                   static_cast<double>(loaded->fileSettings.openFileSize);
        DestroyDocument(loaded);
    }
    state.counters["file_fraction_read"] = fraction;
}

}  // namespace

BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDocumentWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPageOnDemand)->Unit(benchmark::kMillisecond);
