// A document of 100,000 paragraphs (about 10 MB of text with attribute codes)
// is built, walked unit by unit in both directions, and freed.
#include <benchmark/benchmark.h>

#include <cstring>

#include "base/memory/pool.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"

namespace {

// Times the whole life of a paragraph chain: 100,000 paragraphs of 100 bytes are allocated from
// fresh pools, walked both ways and freed. Creating and freeing the pools is part of the measured
// time.
constexpr int kParagraphs = 100000;
constexpr uint16_t kTextLength = 100;

Paragraph* BuildChain(Document* document) {
    Paragraph* first = nullptr;
    Paragraph* last = nullptr;
    for (int i = 0; i < kParagraphs; ++i) {
        Paragraph* p = AllocParagraph(document, kTextLength, 1);
        // A failed allocation ends the chain early; what was linked so far is still a complete
        // list.
        if (!p) break;
        std::memset(p->text, 'a' + i % 26, kTextLength);
        WriteAttributeCode(kKindWeight, 7, p->text + 20);
        WriteAttributeCode(kKindWeight, 0x8000, p->text + 60);
        // The cast keeps the low 16 bits, so paragraph 65,536 gets ordinal 0 again; the walks
        // follow the links instead.
        p->ordinal = static_cast<uint16_t>(i);
        p->previous = last;
        if (last)
            last->next = p;
        else
            first = p;
        last = p;
    }
    return first;
}

void BM_BuildWalkFree(benchmark::State& state) {
    for (auto _ : state) {
        Document document{};
        document.formatPool = CreatePool(1024, 1024, 4096, 0);
        document.textPool = CreatePool(2048, 2048, 32768, 0);
        Paragraph* first = BuildChain(&document);
        size_t units = 0;
        Paragraph* last = first;
        for (Paragraph* p = first; p; p = p->next) {
            for (uint16_t at = 0; at < p->length; at = NextUnitOffset(p->text, p->length, at)) ++units;
            // Kept because the backward walk needs the tail to start from.
            last = p;
        }
        for (Paragraph* p = last; p; p = p->previous) {
            for (uint16_t at = p->length; at > 0; at = PreviousUnitOffset(p->text, at)) ++units;
        }
        benchmark::DoNotOptimize(units);
        // The paragraphs are given back while their pools still exist.
        FreeParagraphChain(&document, first);
        FreePool(document.textPool);
        FreePool(document.formatPool);
    }
    state.SetItemsProcessed(state.iterations() * kParagraphs);
}
BENCHMARK(BM_BuildWalkFree)->Unit(benchmark::kMillisecond);

}  // namespace
