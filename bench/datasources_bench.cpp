// A dBASE table and a delimited text file of 100,000 records each, opened as
// data sources and stepped through record by record with every field's text
// read. The resident-set growth shows that memory does not grow with the
// number of records.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/numbers/regional_settings.h"
#include "base/resources/resource_file.h"
#include "datasources/data_source.h"
#include "kits/xbase/xbase.h"
#include "resources/resource_ids.h"

namespace {

// Writes a table or text file of a given record count, then times opening it, reading its fields
// record by record and closing it. Files share one temporary folder, made at the first call, and
// differ in name by count and extension. They are written through host paths, but handed on with
// backslashes for OpenDataSource. StepThrough serves both kinds of source and measures memory
// around the whole timing loop.
std::string Folder() {
    static std::string folder = [] {
        char pattern[] = "/tmp/qwk-bench-XXXXXX";
        return std::string(mkdtemp(pattern));
    }();
    return folder;
}

std::string DevicePath(const std::string& host) {
    std::string device = host;
    for (char& c : device)
        if (c == '/') c = '\\';
    return device;
}

// Callback through which XbaseCreate writes: -1 when the seek fails, otherwise the bytes written,
// which can be fewer than asked for.
int32_t WriteFile(void* file, uint32_t offset, const void* data, uint32_t size) {
    auto* f = static_cast<FILE*>(file);
    if (fseek(f, offset, SEEK_SET) != 0) return -1;
    return static_cast<int32_t>(fwrite(data, 1, size, f));
}

// Five fields: NAME C(20), CITY C(15), AMOUNT N(10,2), BORN D, MEMBER L.
std::string MakeTable(int records) {
    std::string path = Folder() + "/t" + std::to_string(records) + ".dbf";
    FILE* f = fopen(path.c_str(), "w+b");
    XbaseIo io{f, nullptr, WriteFile};
    XbaseFieldInfo fields[] = {
        {"NAME", 'C', 20, 0}, {"CITY", 'C', 15, 0}, {"AMOUNT", 'N', 10, 2}, {"BORN", 'D', 8, 0}, {"MEMBER", 'L', 1, 0}};
    XbaseCreate(&io, nullptr, fields, 5, 2026, 12, 16);
    // A dBASE header has 32 bytes, 32 more for each field and one closing byte: 32 + 160 + 1 =
    // 193, where the first record starts.
    const long headerSize = 32 + 5 * 32 + 1;
    fseek(f, headerSize, SEEK_SET);
    char record[64];
    for (int i = 0; i < records; ++i) {
        // The leading blank marks a record that isn't deleted. With the fields it makes 1 + 20 +
        // 15 + 10 + 8 + 1 = 55 bytes, the size written below. Days stop at 28 to be valid in every
        // month.
        snprintf(record, sizeof record, " %-20s%-15s%10.2f%04d%02d%02d%c", ("Name " + std::to_string(i)).c_str(),
                 "Bonn", i * 1.25, 1950 + i % 50, 1 + i % 12, 1 + i % 28, i % 2 ? 'T' : 'F');
        fwrite(record, 1, 55, f);
    }
    fputc(0x1A, f);
    // The record count is stored at offset 4, low byte first: 100,000 becomes A0 86 01 00.
    unsigned char count[4] = {static_cast<unsigned char>(records), static_cast<unsigned char>(records >> 8),
                              static_cast<unsigned char>(records >> 16), static_cast<unsigned char>(records >> 24)};
    fseek(f, 4, SEEK_SET);
    fwrite(count, 1, 4, f);
    fclose(f);
    return DevicePath(path);
}

std::string MakeText(int records) {
    std::string path = Folder() + "/t" + std::to_string(records) + ".txt";
    FILE* f = fopen(path.c_str(), "wb");
    fputs("NAME;CITY;AMOUNT;BORN;MEMBER\r\n", f);
    // The heading is the first line, so counting from 1 makes the file `records` lines long. The
    // quoted city contains the separator itself.
    for (int i = 1; i < records; ++i)
        fprintf(f, "Name %d;\"Bonn; Rhein\";%d,25;%02d.%02d.%04d;Yes\r\n", i, i, 1 + i % 28, 1 + i % 12, 1950 + i % 50);
    fclose(f);
    return DevicePath(path);
}

// This is the peak so far, which never falls; a difference of 0 means that no new peak was
// reached.
long ResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void StepThrough(benchmark::State& state, const std::string& path, int16_t kind) {
    // The texts of logical values come from the resource file.
    static int opened = OpenResourceFile((DevicePath(QWK_PROGRAM_DIR) + "\\").c_str(), "qwk32", 2, "335", kTextVersion);
    if (!opened) {
        state.SkipWithError("no resource file");
        return;
    }
    // Must match the separator that MakeText writes.
    TheRegionalSettings()->listSeparator[0] = ';';
    long before = ResidentKilobytes();
    int64_t bytes = 0;
    for (auto _ : state) {
        DataSource* source = OpenDataSource(path.c_str(), kind);
        if (!source || !SetRecordSelection(source, 1)) {
            state.SkipWithError("not opened");
            return;
        }
        char text[256];
        do {
            for (int32_t i = 0; i < source->fieldCount; ++i) bytes += GetFieldText(source, i, text, sizeof text);
        } while (NextRecord(source));
        CloseDataSource(source);
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["rss_growth_kb"] = static_cast<double>(ResidentKilobytes() - before);
}

void BM_DbaseTable(benchmark::State& state) {
    StepThrough(state, MakeTable(static_cast<int>(state.range(0))), kSourceDbase);
}
BENCHMARK(BM_DbaseTable)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DelimitedText(benchmark::State& state) {
    StepThrough(state, MakeText(static_cast<int>(state.range(0))), kSourceDelimited);
}
BENCHMARK(BM_DelimitedText)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
