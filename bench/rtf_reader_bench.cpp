// The RTF reader: the tokenizer alone over a 3.4 MB file, and reading that
// file (500 pages of plain and formatted paragraphs with a table every few
// pages) into a document; reading files of long tables whose cells hold
// several paragraphs, with plain long text, in sections with long headers and
// footers, at about 750 KB and twice that, and a table of 1,000 rows of five
// cells: each read and laid out completely, as the program does before it
// prints, so the time grows with the file, not faster.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "base/files/file_stream.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "bench/bench_document.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "interchange/rtf_reader/rtf_reader.h"
#include "interchange/rtf_reader/rtf_reader_state.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"

namespace {

constexpr int kPages = 500;
constexpr int kParagraphsPerPage = 44;

std::string BuildDocument() {
    std::string rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}{\\colortbl;\\red200\\green0\\blue0;}"
        "{\\stylesheet{\\s0 Normal;}{\\s1\\b\\fs32 heading 1;}}\n";
    const std::string words = "The quick brown fox jumps over the lazy dog while the reader counts its bytes. ";
    for (int page = 0; page < kPages; ++page) {
        rtf += "\\pard\\s1 Chapter " + std::to_string(page + 1) + "\\par\n";
        for (int p = 0; p < kParagraphsPerPage; ++p) {
            if (p % 2) {
                rtf += "\\pard\\plain " + words + words.substr(0, 40) + "\\par\n";
            } else {
                rtf += "\\pard\\plain\\li360\\sa120 Some {\\b bold} and {\\i\\cf1 coloured italic} text, " + words +
                       "{\\f1\\fs20 " + words.substr(0, 30) + "}\\par\n";
            }
        }
        if (page % 4 == 0) {
            rtf += "\\trowd\\trgaph108\\cellx2880\\cellx5760\\cellx8640";
            for (int r = 0; r < 3; ++r) rtf += "\\pard\\intbl one\\cell two\\cell three\\cell\\row\n";
            rtf += "\\pard\n";
        }
        rtf += "\\page\n";
    }
    rtf += "}";
    return rtf;
}

// Sections of a long table and plain long text each, with headers and
// footers of many paragraphs and a page field; `sections` sets the size (10
// make about 750 KB).
std::string BuildTableDocument(int sections) {
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}\\paperw12240\\paperh15840\n";
    const std::string words = "Cell text that wraps over a line or two of its column in the table, ";
    for (int section = 0; section < sections; ++section) {
        if (section) rtf += "\\sect\\sectd\n";
        for (const char* part : {"header", "footer"}) {
            rtf += std::string("{\\") + part + "\\pard\\qc ";
            for (int p = 0; p < 12; ++p)
                rtf += "Line " + std::to_string(p) + " of the " + part + " " + words + "\\par\n";
            rtf += "Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}\n";
        }
        rtf += "\\pard Section " + std::to_string(section + 1) + "\\par\n";
        for (int row = 0; row < 100; ++row) {
            rtf += "\\trowd\\trgaph108\\cellx2200\\cellx4400\\cellx6600\\cellx8800\n";
            for (int cell = 0; cell < 4; ++cell) {
                rtf += "\\pard\\intbl ";
                for (int p = 0; p < 3; ++p) rtf += (p ? "\\par " : "") + words.substr(0, 30 + 12 * p);
                rtf += "\\cell\n";
            }
            rtf += "\\row\n";
        }
        for (int p = 0; p < 40; ++p) rtf += "\\pard " + words + words + words + "\\par\n";
    }
    return rtf + "}";
}

// One table of `rows` rows of five cells, a short paragraph in each.
std::string BuildLongTable(int rows) {
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n";
    for (int row = 0; row < rows; ++row) {
        rtf += "\\trowd\\trgaph108\\cellx1800\\cellx3600\\cellx5400\\cellx7200\\cellx9000\n";
        for (int cell = 0; cell < 5; ++cell)
            rtf += "\\pard\\intbl Row " + std::to_string(row + 1) + " cell " + std::to_string(cell + 1) + "\\cell";
        rtf += "\\row\n";
    }
    return rtf + "\\pard\\par}";
}

// Writes the text to a temporary file; its device path goes to device.
std::string WriteTemporary(const std::string& rtf, const char* name, std::string* device) {
    const std::string path = "/tmp/qwk-" + std::string(name) + "-" + std::to_string(getpid()) + ".rtf";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(rtf.data(), 1, rtf.size(), f);
        std::fclose(f);
    }
    device->clear();
    for (char c : path) *device += c == '/' ? '\\' : c;
    return path;
}

struct Setup {
    Setup() {
        bench_document::OpenProgramResources();
        LoadBuiltinPalette();
        ReserveEmergencyMemory(0);
        const std::string rtf = BuildDocument();
        size = rtf.size();
        path = WriteTemporary(rtf, "rtf-bench", &device);
        for (int scale = 0; scale < 2; ++scale) {
            const std::string tables = BuildTableDocument(10 * (scale + 1));
            tableSizes[scale] = tables.size();
            tablePaths[scale] = WriteTemporary(tables, scale ? "rtf-tables2" : "rtf-tables1", &tableDevices[scale]);
        }
        const std::string rows = BuildLongTable(1000);
        rowsSize = rows.size();
        rowsPath = WriteTemporary(rows, "rtf-rows", &rowsDevice);
    }
    ~Setup() {
        std::remove(path.c_str());
        for (const std::string& table : tablePaths) std::remove(table.c_str());
        std::remove(rowsPath.c_str());
    }
    std::string path;
    std::string device;
    size_t size = 0;
    std::string tablePaths[2];
    std::string tableDevices[2];
    size_t tableSizes[2] = {};
    std::string rowsPath;
    std::string rowsDevice;
    size_t rowsSize = 0;
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

void BM_Tokenize(benchmark::State& state) {
    Setup& setup = TheSetup();
    for (auto _ : state) {
        FileStream* stream = OpenStream(setup.device.c_str(), "rb");
        RtfReaderState reader = {};
        uint8_t buffer[kRtfInputBlock];
        reader.inputBuffer = buffer;
        reader.input = stream;
        reader.prereading = 1;  // no progress display
        char token[kRtfTokenSize];
        int64_t tokens = 0;
        while (RtfNextToken(&reader, token) != kRtfTokenEnd) ++tokens;
        benchmark::DoNotOptimize(tokens);
        FileClose(stream);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(setup.size));
}
BENCHMARK(BM_Tokenize)->Unit(benchmark::kMillisecond);

// Reads the file into a new document each iteration, measuring its text with
// fontContext (none: nothing is laid out while reading); layOut: every flow
// is then laid out to its end (main text, cells, headers, notes), as the
// program does before it prints.
void ReadDocuments(benchmark::State& state, DrawingContext* fontContext, const std::string& device, size_t size,
                   bool layOut = false) {
    for (auto _ : state) {
        Document* document = CreateDocument(nullptr, 0);
        document->fontContext = fontContext;
        FileStream* stream = OpenStream(device.c_str(), "rb");
        const int result = ReadRtfDocument(document, stream, 0);
        FileClose(stream);
        if (result != 1) state.SkipWithError("the document was not read");
        if (layOut && (!FormatFlowCompletely(document->mainFlow, nullptr) || !FormatQueuedFlows(document, nullptr)))
            state.SkipWithError("not laid out");
        DestroyDocument(document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
    state.counters["file_MB"] = static_cast<double>(size) / 1e6;
}

void BM_ReadDocument(benchmark::State& state) { ReadDocuments(state, nullptr, TheSetup().device, TheSetup().size); }
BENCHMARK(BM_ReadDocument)->Unit(benchmark::kMillisecond);

// As the program reads: with a measuring context, so the text of cells,
// notes, headers and frames is laid out while it is read.
void BM_ReadDocumentMeasured(benchmark::State& state) {
    Setup& setup = TheSetup();
    if (!LayoutDevice()) SetCurrentPrinter(nullptr);
    ReadDocuments(state, LayoutDevice(), setup.device, setup.size);
}
BENCHMARK(BM_ReadDocumentMeasured)->Unit(benchmark::kMillisecond);

// The table files, read and laid out as the program opens them; argument 0
// the smaller, 1 the one twice its size.
void BM_ReadTablesMeasured(benchmark::State& state) {
    Setup& setup = TheSetup();
    if (!LayoutDevice()) SetCurrentPrinter(nullptr);
    const auto scale = static_cast<size_t>(state.range(0));
    ReadDocuments(state, LayoutDevice(), setup.tableDevices[scale], setup.tableSizes[scale], true);
}
BENCHMARK(BM_ReadTablesMeasured)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A table of 1,000 rows of five cells, read and laid out.
void BM_ReadLongTableMeasured(benchmark::State& state) {
    Setup& setup = TheSetup();
    if (!LayoutDevice()) SetCurrentPrinter(nullptr);
    ReadDocuments(state, LayoutDevice(), setup.rowsDevice, setup.rowsSize, true);
}
BENCHMARK(BM_ReadLongTableMeasured)->Unit(benchmark::kMillisecond);

}  // namespace
