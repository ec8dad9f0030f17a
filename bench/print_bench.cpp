// Printing a long RTF document to a PDF file: the whole program started with
// its print switch (start to finished PDF, with the process's peak memory),
// and the same work in this process split into its phases: reading the RTF,
// laying it out, drawing the pages and writing the PDF file.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "dialogs/message_boxes.h"
#include "docfile/document_load.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "layout/formatter/object_layout.h"
#include "layout/formatter/print_jobs.h"
#include "layout/painter/paint_flags.h"
#include "layout/painter/view_painter.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/printer_facts.h"
#include "wince/api/gdi.h"
#include "wince/api/print.h"

// Two benchmarks print one generated RTF report to PDF and share the scratch folder that holds it.
// The first spawns the built program once per iteration and checks its exit status and output
// file; the second calls the loader, the formatter, the painter and the print job directly, in
// that order, on a new document each time. Both take times from a steady clock and hand them to
// the library as manual time, so the set-up and tidying between runs stay out of the figures.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const char* const kWords[] = {"the",    "printer", "writes",  "every", "page",     "of",      "a",     "long",
                              "report", "with",    "tables",  "and",   "headings", "while",   "its",   "reader",
                              "waits",  "for",     "numbers", "in",    "columns",  "quietly", "today", "again"};

// Appends whole words, each with a space, until at least the requested size is reached, so the
// text can overshoot: a request for 30 bytes gives 30 to 38, as the longest word with its space
// takes 9. The generator is passed by reference, so successive calls continue its sequence instead
// of repeating the same words.
std::string Words(std::mt19937& random, size_t bytes) {
    std::string s;
    while (s.size() < bytes) {
        s += kWords[random() % (sizeof kWords / sizeof kWords[0])];
        s += ' ';
    }
    return s;
}

// About 3.4 MB of RTF: each "page" a heading, plain paragraphs and paragraphs
// with bold, italic and font runs; a table every fourth page.
std::string MakeRtf() {
    // The fixed seed gives the same number sequence each time, so runs of one build print the same
    // report and their times can be compared.
    std::mt19937 random(11);
    std::string rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}{\\f2 Courier New;}}\n"
        "{\\stylesheet{\\s0 Normal;}{\\s1\\b\\fs32 heading 1;}}\n";
    for (int page = 0; page < 880; ++page) {
        // The braces keep the heading's bold, font and size inside the group. Without them the
        // paragraphs after it would inherit \b and \f1, because \pard resets paragraph properties
        // only. \fs counts half-points: 32 is 16 pt, and the 20 of the body text is 10 pt.
        rtf += "{\\pard\\s1\\b\\f1\\fs32 Chapter " + std::to_string(page + 1) + " " + Words(random, 30) + "\\par}\n";
        // Asks for 420 to 619 bytes, so the paragraphs differ in length.
        for (int p = 0; p < 5; ++p) rtf += "\\pard\\fs20 " + Words(random, 420 + random() % 200) + "\\par\n";
        for (int p = 0; p < 2; ++p) {
            rtf += "\\pard\\fs20 " + Words(random, 120) + "{\\b " + Words(random, 60) + "}" + Words(random, 100) +
                   "{\\i\\f2 " + Words(random, 60) + "}" + Words(random, 120) + "\\par\n";
        }
        // Pages count from 0, so the tables fall in chapters 4, 8 and so on up to 880, which makes
        // 220 of them.
        if (page % 4 == 3) {
            for (int row = 0; row < 4; ++row) {
                // \cellx gives the right edge of a cell in twips, so the three columns are 3000
                // twips wide, about 2.1 inches each. The definition is written again for each row
                // because \trowd starts it afresh.
                rtf += "\\trowd\\cellx3000\\cellx6000\\cellx9000\n";
                for (int cell = 0; cell < 3; ++cell) rtf += "\\pard\\intbl " + Words(random, 30) + "\\cell ";
                rtf += "\\row\n";
            }
            // \pard clears \intbl, so this empty paragraph lies outside the table and closes it.
            rtf += "\\pard\\par\n";
        }
    }
    return rtf + "}\n";
}

// Owns the temporary folder and the report in it. An empty folder string means that the folder
// could not be made: the constructor then writes nothing and the destructor deletes nothing.
struct Scratch {
    std::string folder;
    std::string rtf;
    Scratch() {
        namespace fs = std::filesystem;
        folder = (fs::temp_directory_path() / "qwk-print-XXXXXX").string();
        // mkdtemp replaces the six X's in the string's own buffer, so folder holds the real name
        // afterwards. On failure it is cleared, which is the state PrintWholeProcess tests for.
        if (mkdtemp(folder.data()) == nullptr) folder.clear();
        if (folder.empty()) return;
        // The child process is pointed at these four folders through its environment, so they have
        // to exist before it starts.
        for (const char* sub : {"config", "data", "run", "tmp"}) fs::create_directories(folder + "/" + sub);
        rtf = folder + "/report.rtf";
        // The temporary stream is closed at the end of the statement, so the report is completely
        // written before anything opens it.
        std::ofstream(rtf, std::ios::binary) << MakeRtf();
    }
    ~Scratch() {
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
};

// Built on the first call and kept until the program exits, so the report is generated once for
// both benchmarks. Both call this before their loops, which keeps the generation out of the
// timings.
Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}

// The device names a host file by its path with backslashes.
std::string DevicePath(const std::string& host) {
    std::string device = host;
    for (char& c : device) c = c == '/' ? '\\' : c;
    return device;
}

void PrintWholeProcess(benchmark::State& state) {
    Scratch& scratch = TheScratch();
    if (scratch.folder.empty()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    std::ofstream(scratch.folder + "/script.txt") << "kill\n";
    // This list is the child's whole environment: nothing is inherited from the caller, and the
    // configuration, data, run-time, temporary and home paths lead into the scratch folder.
    std::vector<std::string> environment = {"QWK_DISPLAY=headless",
                                            "QWK_SCRIPT=" + scratch.folder + "/script.txt",
                                            "XDG_CONFIG_HOME=" + scratch.folder + "/config",
                                            "XDG_DATA_HOME=" + scratch.folder + "/data",
                                            "XDG_RUNTIME_DIR=" + scratch.folder + "/run",
                                            "TMPDIR=" + scratch.folder + "/tmp",
                                            "HOME=" + scratch.folder};
    std::vector<char*> envp;
    // The pointers refer to the strings' own buffers, so the environment vector must not grow or
    // change from here until the last spawn. The null entry after them ends the list.
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = std::string(QWK_PROGRAM_DIR) + "/qwk32";
    std::string print = "/P";
    char* argv[] = {program.data(), print.data(), scratch.rtf.data(), nullptr};
    const std::string pdf = scratch.folder + "/report.pdf";
    long peakKb = 0;
    for (auto _ : state) {
        // Removing the previous PDF makes the existence check below prove that this run wrote one.
        // A missing file is no error here, as in the first iteration.
        std::filesystem::remove(pdf);
        auto start = Clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, envp.data()) != 0) {
            state.SkipWithError("qwk32 did not start");
            break;
        }
        int status = 0;
        rusage usage = {};
        // wait4 reports the resource usage of this one child, where getrusage would combine all
        // children waited for. The clock is read right after it, so the checks below are not
        // timed.
        wait4(pid, &status, 0, &usage);
        auto elapsed = std::chrono::duration<double>(Clock::now() - start);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !std::filesystem::exists(pdf)) {
            state.SkipWithError("qwk32 /P did not write the PDF");
            break;
        }
        // ru_maxrss is in kilobytes on Linux, hence the division by 1024 below; the largest value
        // of the runs is kept.
        peakKb = std::max(peakKb, usage.ru_maxrss);
        state.SetIterationTime(elapsed.count());
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["pdf_MB"] = static_cast<double>(std::filesystem::file_size(pdf)) / (1024.0 * 1024.0);
}
BENCHMARK(PrintWholeProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int KeepPrinting() { return 1; }

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The phases inside one process, each timed on its own. Each page goes to
// the file as it ends, so drawing includes writing the pages' contents;
// writing the PDF is what is left at the end: the fonts and the file's tables.
void PrintPhases(benchmark::State& state) {
    Scratch& scratch = TheScratch();
    std::string folder;
    for (char c : std::string(QWK_PROGRAM_DIR)) folder += c == '/' ? '\\' : c;
    OpenResourceFile((folder + "\\").c_str(), "qwk32", 2, "335", 18393);
    LoadBuiltinPalette();
    ReserveEmergencyMemory(0);
    // Needed only while there is no layout device, since each document below takes LayoutDevice()
    // as its font context.
    if (!LayoutDevice()) SetCurrentPrinter(nullptr);
    const std::string rtf = DevicePath(scratch.rtf);
    const std::string portText = "FILE:" + DevicePath(scratch.folder + "/phases.pdf");
    // Widens byte by byte, one UTF-16 unit for each char, which is exact for ASCII paths.
    const std::u16string port(portText.begin(), portText.end());
    double read = 0, layout = 0, draw = 0, write = 0;
    int pages = 0;
    for (auto _ : state) {
        // The four totals grow over all iterations, so the time of one iteration is their
        // increase. If they stand at 2.0 s here and at 4.1 s at the end, 2.1 s is reported.
        const double before = read + layout + draw + write;
        Document* document = CreateDocument(nullptr, 0);
        document->fontContext = LayoutDevice();
        auto start = Clock::now();
        if (!LoadDocument(document, rtf.c_str(), kLoadRtf, 0)) {
            state.SkipWithError(("the RTF file did not load: " + std::string(LastMessageBox()->text)).c_str());
            // The break skips the DestroyDocument at the end of the loop, so the document is freed
            // here.
            DestroyDocument(document);
            break;
        }
        read += Seconds(start);
        start = Clock::now();
        ReformatDocument(document, nullptr);
        FormatQueuedFlows(document, nullptr);
        layout += Seconds(start);
        // Read only after the queued flows are formatted; the drawing loop below relies on this
        // count.
        pages = document->mainFlow->pageCount;
        PrinterFacts* printer = ThePrinterFacts();
        // The output path is given only here, as the port of the device context; the device string
        // passed to OpenPrintJob has no file name. The context is therefore put into the shared
        // printer facts before the job is opened.
        printer->printerDC = CreateDCW(PRINTER_DRIVER_NAME, u"PDF Printer", port.c_str(), nullptr);
        PrintSettings settings = {"report", 1200, 1200, 0, 0};
        start = Clock::now();
        DrawingContext* job = OpenPrintJob(nullptr, "PDF Printer,FILE:", &settings, KeepPrinting);
        // With a null job no page is painted, and EndPrintDocument is not called either.
        for (int page = 0; job != nullptr && page < pages; ++page) {
            StartPrintPage(job);
            PaintPage(document, nullptr, page, job, kDrawPrinting, 0);
            EndPrintPage(job);
        }
        draw += Seconds(start);
        start = Clock::now();
        if (job != nullptr) EndPrintDocument(job);
        write += Seconds(start);
        printer->printerDC = nullptr;
        DestroyDocument(document);
        state.SetIterationTime(read + layout + draw + write - before);
    }
    // The phase counters are averages: 1.5 s of reading over three iterations is shown as 500 ms.
    const double n = static_cast<double>(state.iterations());
    state.counters["read_ms"] = read * 1000 / n;
    state.counters["layout_ms"] = layout * 1000 / n;
    state.counters["draw_ms"] = draw * 1000 / n;
    state.counters["pdf_write_ms"] = write * 1000 / n;
    state.counters["pages"] = pages;
    state.counters["rtf_MB"] = static_cast<double>(std::filesystem::file_size(scratch.rtf)) / (1024.0 * 1024.0);
}
BENCHMARK(PrintPhases)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
