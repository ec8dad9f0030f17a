// Interning tab-stop sets that already exist: the cost must not grow with the pool.
#include <benchmark/benchmark.h>

#include <cstring>

#include "base/memory/pool.h"
#include "document/formats/format_index.h"
#include "document/formats/tab_stops.h"
#include "document/model/document.h"

namespace {

// Three stops whose last position tells the sets apart.
TabStopSet SetNumber(int n, TabStop (&stops)[3]) {
    stops[0] = TabStop{0, 0, 1000};
    stops[1] = TabStop{1, 2, 2000};
    stops[2] = TabStop{0, 0, static_cast<int16_t>(3000 + n)};
    return TabStopSet{3, 590, stops};
}

struct TabPoolDocument {
    Document doc;
    explicit TabPoolDocument(int sets) {
        std::memset(&doc, 0, sizeof doc);
        doc.formatPool = CreatePool(1024, 1024, 4096, 0);
        for (int i = 0; i < sets; ++i) {
            TabStop stops[3];
            const TabStopSet set = SetNumber(i, stops);
            FindOrAddTabSet(&doc, &set);
        }
    }
    ~TabPoolDocument() {
        FormatIndexFree(&doc.tabSets.index);
        FreeTabSetTable(&doc);
        FreePool(doc.formatPool);
    }
};

// 100,000 lookups of existing sets spread over the whole pool.
void BM_InternExistingTabSets(benchmark::State& state) {
    const int sets = static_cast<int>(state.range(0));
    TabPoolDocument pool(sets);
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < 100000; ++i) {
            TabStop stops[3];
            const TabStopSet set = SetNumber(static_cast<int>((i * 7919LL) % sets), stops);
            sum += FindOrAddTabSet(&pool.doc, &set);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_InternExistingTabSets)->Arg(16)->Arg(256)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
