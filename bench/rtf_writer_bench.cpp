// Writing the 500-page sample document (read from its RTF once) back as RTF,
// and saving and opening it as plain text.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "base/files/file_stream.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "interchange/plain_text/text_export.h"
#include "interchange/plain_text/text_import.h"
#include "interchange/rtf_reader/rtf_reader.h"
#include "interchange/rtf_writer/rtf_writer.h"

namespace {

// Generates an RTF sample, reads it from a temporary file into one document, and times writing
// that document as RTF, exporting it as plain text and importing that text again. TheSample() does
// the preparation on first use, and its destructor frees the document and deletes the files when
// the process exits. Paths are kept in host form for fopen and remove, and go through DevicePath
// for the program's own file functions. Throughput comes from the size of the file on disk.
constexpr int kPages = 500;
constexpr int kParagraphsPerPage = 44;

// The same kind of text as the reader's benchmark: plain and formatted
// paragraphs with a table every four pages.
std::string SampleRtf() {
    std::string rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}{\\colortbl;\\red200\\green0\\blue0;}\n";
    const std::string words = "The quick brown fox jumps over the lazy dog while the writer counts its bytes. ";
    for (int page = 0; page < kPages; ++page) {
        rtf += "\\pard\\b Chapter " + std::to_string(page + 1) + "\\b0\\par\n";
        // Odd paragraphs are plain and even ones formatted, 22 of each per page.
        for (int p = 0; p < kParagraphsPerPage; ++p)
            rtf += p % 2 ? "\\pard " + words + "\\par\n"
                         : "\\pard\\li360\\sa120 Some {\\b bold} and {\\i\\cf1 italic} text, " + words + "\\par\n";
        // Pages 0, 4, 8 up to 496 get a table, 125 in all.
        if (page % 4 == 0) {
            rtf += "\\trowd\\trgaph108\\cellx2880\\cellx5760\\cellx8640";
            // The row definition above is given once and serves all three rows.
            for (int r = 0; r < 3; ++r) rtf += "\\pard\\intbl one\\cell two\\cell three\\cell\\row\n";
            // Resets the paragraph properties, \intbl among them, so the text that follows is
            // outside the table.
            rtf += "\\pard\n";
        }
        rtf += "\\page\n";
    }
    return rtf + "}";
}

// Turns "/tmp/a.rtf" into "\tmp\a.rtf"; everything but the slashes stays as it is.
std::string DevicePath(const std::string& host) {
    std::string device;
    for (char c : host) device += c == '/' ? '\\' : c;
    return device;
}

struct Sample {
    Sample() {
        char exe[1024] = {};
        // readlink doesn't terminate its result, so the length it returns sets the end of the
        // string. On failure that is -1 and the folder becomes empty.
        const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        std::string folder(exe, n > 0 ? static_cast<size_t>(n) : 0);
        // The resource file is looked for beside the executable: "/opt/bin/bench" is cut to
        // "/opt/bin/", with its last slash kept. With no slash, rfind gives npos, which plus 1 is
        // 0, so the folder is empty.
        OpenResourceFile(DevicePath(folder.substr(0, folder.rfind('/') + 1)).c_str(), "qwk32", 2, "335", 18393);
        LoadBuiltinPalette();
        ReserveEmergencyMemory(0);
        // The process id keeps runs at the same time from sharing files.
        const std::string base = "/tmp/qwk-writer-bench-" + std::to_string(getpid());
        rtfIn = base + "-in.rtf";
        rtfOut = base + "-out.rtf";
        text = base + ".txt";
        const std::string rtf = SampleRtf();
        if (FILE* f = std::fopen(rtfIn.c_str(), "wb")) {
            std::fwrite(rtf.data(), 1, rtf.size(), f);
            std::fclose(f);
        }
        document = CreateDocument(nullptr, 0);
        FileStream* stream = OpenStream(DevicePath(rtfIn).c_str(), "rb");
        ReadRtfDocument(document, stream, 0);
        FileClose(stream);
    }
    ~Sample() {
        DestroyDocument(document);
        // The output files exist only if their benchmarks ran; for a missing file, remove just
        // returns an error.
        for (const std::string& p : {rtfIn, rtfOut, text}) std::remove(p.c_str());
    }
    static int64_t FileSize(const std::string& path) {
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return 0;
        std::fseek(f, 0, SEEK_END);
        const int64_t size = std::ftell(f);
        std::fclose(f);
        return size;
    }
    Document* document = nullptr;
    // Host paths; text is the path of the plain text file, not its contents.
    std::string rtfIn, rtfOut, text;
};

Sample& TheSample() {
    static Sample sample;
    return sample;
}

void BM_WriteRtf(benchmark::State& state) {
    Sample& s = TheSample();
    for (auto _ : state)
        if (WriteRtfDocument(s.document, DevicePath(s.rtfOut).c_str(), kRtfModeOrdinary) != 1)
            state.SkipWithError("not written");
    // Each pass writes to the same path, so the size is taken once after the loop and multiplied
    // by the iterations.
    const int64_t size = Sample::FileSize(s.rtfOut);
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["file_MB"] = static_cast<double>(size) / 1e6;
}
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond);

void BM_ExportText(benchmark::State& state) {
    Sample& s = TheSample();
    for (auto _ : state)
        if (ExportTextFile(s.document, DevicePath(s.text).c_str(), kTextEightBit) != 1)
            state.SkipWithError("not saved");
    state.SetBytesProcessed(state.iterations() * Sample::FileSize(s.text));
}
BENCHMARK(BM_ExportText)->Unit(benchmark::kMillisecond);

void BM_ImportText(benchmark::State& state) {
    Sample& s = TheSample();
    // Makes the input here, so this benchmark also works when a filter leaves out the export one.
    ExportTextFile(s.document, DevicePath(s.text).c_str(), kTextEightBit);
    for (auto _ : state) {
        // A new document for each pass, so that imports don't pile up in one; creating and
        // destroying it is part of the measured time.
        Document* document = CreateDocument(nullptr, 0);
        if (ImportTextFile(document, DevicePath(s.text).c_str(), kFileTypeText, nullptr) != 1)
            state.SkipWithError("not read");
        DestroyDocument(document);
    }
    state.SetBytesProcessed(state.iterations() * Sample::FileSize(s.text));
}
BENCHMARK(BM_ImportText)->Unit(benchmark::kMillisecond);

}  // namespace
