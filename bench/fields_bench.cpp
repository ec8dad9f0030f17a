// Fields in laid-out text: a long document with 5,000 fields (page numbers,
// page counts, dates, formulas and numbering labels) against the same text without them, and
// a recalculation pass over 1,000 formula fields that read and assign variables.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "bench/bench_document.h"
#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "fields/calculation/recalculation.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"

namespace {

using bench_document::OpenProgramResources;
using bench_document::PlainDocument;

constexpr int kParagraphs = 5000;
constexpr size_t kParagraphBytes = 590;

// Puts the data between a 0x03 byte at each end, with its length after the first and again before
// the last, 8 bytes more in all. The length counts the data alone, low byte first (494 gives EE
// 01), and has 16 bits, so data must stay under 65,536 bytes.
std::string Code(uint8_t kind, std::string data) {
    const auto size = static_cast<uint16_t>(data.size());
    const std::string length{static_cast<char>(size & 0xFF), static_cast<char>(size >> 8)};
    return std::string(1, 3) + length + static_cast<char>(kind) + data + '\xFF' + length + '\x03';
}

std::string Formula(const std::string& formula) {
    // The zero filling also ends the formula, as long as it is shorter than 460 bytes.
    std::string data(494, '\0');
    data[2] = 2;  // two decimals
    data.replace(34, formula.size(), formula);
    return Code(8, data);
}

// One field a paragraph, of five kinds in turn.
std::string Field(int i) {
    switch (i % 5) {
        case 0:
            // The count of 4 keeps the two zero bytes, at which a plain literal would end.
            return Code(1, std::string("\xFF\xFF\0\0", 4) + std::string(20, '\0'));
        case 1:
            return Code(14, std::string("\xFF\xFF\0\0", 4) + std::string(20, '\0'));
        case 2: {
            std::string data(10 + 71, '\0');
            data[0] = 21;
            data[2] = 40;
            data.replace(10, 10, "dd.MM.yyyy");
            return Code(2, data);
        }
        case 3:
            return Code(4, std::string(64, '\0'));
        default:
            // Only i with remainder 4 get here, so ten names take turns, v4, v9 up to v49.
            // Paragraph 54 gives v4=54*1.5+2, that is 83.
            return Formula("v" + std::to_string(i % 50) + "=" + std::to_string(i) + "*1.5+2");
    }
}

Document* LongDocument(bool withFields) {
    OpenProgramResources();
    std::mt19937 random(11);
    return PlainDocument(kParagraphs, [&](int i) {
        // Drawn once a paragraph from a fixed seed, with or without fields, so both runs lay out
        // the same words.
        const std::string words = bench_document::Words(random, kParagraphBytes);
        return withFields ? words.substr(0, kParagraphBytes / 2) + Field(i) + words.substr(kParagraphBytes / 2) : words;
    });
}

void Recalculate(Document* d) {
    BeginRecalculation(d);
    // A full layout is the only work between begin and end, so it is what drives the evaluation of
    // the formulas.
    InvalidateFlowLayout(d->mainFlow, nullptr, kInvalidateNoReuse);
    FormatFlowCompletely(d->mainFlow, nullptr);
    EndRecalculation(d);
}

void LayOut(benchmark::State& state, bool withFields) {
    Document* d = LongDocument(withFields);
    // One pass before the clock starts; the timed loop then repeats the layout alone.
    Recalculate(d);
    for (auto _ : state) {
        InvalidateFlowLayout(d->mainFlow, nullptr, kInvalidateNoReuse);
        FormatFlowCompletely(d->mainFlow, nullptr);
    }
    state.counters["pages"] = d->mainFlow->pageCount;
    FreeScreenFonts(d);
    DestroyDocument(d);
}

void BM_LayOut500PagesWithoutFields(benchmark::State& state) { LayOut(state, false); }
BENCHMARK(BM_LayOut500PagesWithoutFields)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LayOut500PagesWith5000Fields(benchmark::State& state) { LayOut(state, true); }
BENCHMARK(BM_LayOut500PagesWith5000Fields)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// 1,000 short paragraphs, each a formula: assignments and reads of 20
// variables, arithmetic and a function call, evaluated in one pass.
void BM_Recalculate1000Formulas(benchmark::State& state) {
    OpenProgramResources();
    // Paragraphs 0 to 19 assign, and later ones update the value set 20 paragraphs before:
    // cell3=3.25, then paragraph 23 makes it ROUND(3.25*1.01+23;2) = 26.28. The assignments start
    // each pass from the same values.
    Document* d = PlainDocument(1000, [](int i) {
        const std::string v = "cell" + std::to_string(i % 20);
        return i < 20 ? Formula(v + "=" + std::to_string(i) + ".25")
                      : Formula(v + "=ROUND(" + v + "*1.01+" + std::to_string(i) + ";2)");
    });
    for (auto _ : state) Recalculate(d);
    FreeScreenFonts(d);
    DestroyDocument(d);
}
BENCHMARK(BM_Recalculate1000Formulas)->Unit(benchmark::kMillisecond);

}  // namespace
