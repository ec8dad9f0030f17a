// Interning formats that already exist: the cost must not grow with the pool.
#include <benchmark/benchmark.h>

#include <cstring>

#include "base/memory/pool.h"
#include "document/formats/borders.h"
#include "document/formats/char_formats.h"
#include "document/formats/format_index.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"

namespace {

// Fills a document with distinct character and paragraph formats, then times interning the same
// formats again. The destructor frees the two indexes separately, ahead of the format pool.
struct PoolDocument {
    Document doc;
    explicit PoolDocument(int formats) {
        std::memset(&doc, 0, sizeof doc);
        doc.formatPool = CreatePool(1024, 1024, 4096, 0);
        for (int i = 0; i < formats; ++i) {
            CharFormat c = {};
            c.size = static_cast<int16_t>(100 + i);
            c.scale = c.width = 50;
            InternCharFormat(&doc, &c, 0);
            ParaFormat p = {};
            p.lineSpacing = 100;
            p.leftIndent = static_cast<int16_t>(i);
            InternParagraphFormat(&doc, &p, 0);
        }
    }
    ~PoolDocument() {
        FormatIndexFree(&doc.charFormats.index);
        FormatIndexFree(&doc.paraFormats.index);
        FreePool(doc.formatPool);
    }
};

// 100,000 lookups of existing formats spread over the whole pool.
void BM_InternExistingFormats(benchmark::State& state) {
    int formats = static_cast<int>(state.range(0));
    PoolDocument pools(formats);
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < 100000; ++i) {
            // Must be filled in just as in the constructor; any other value would add a format
            // instead of finding one.
            CharFormat c = {};
            // 7919 shares no factor with 16, 256 or 2000, so the lookups reach every format. With
            // 16 formats, i = 1 gives size 115 and i = 2 gives 114.
            c.size = static_cast<int16_t>(100 + (i * 7919LL) % formats);
            c.scale = c.width = 50;
            sum += InternCharFormat(&pools.doc, &c, 0);
            ParaFormat p = {};
            p.lineSpacing = 100;
            // The product passes 10 billion, more than 32 bits hold, hence the LL.
            p.leftIndent = static_cast<int16_t>((i * 104729LL) % formats);
            sum += InternParagraphFormat(&pools.doc, &p, 0);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_InternExistingFormats)->Arg(16)->Arg(256)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
