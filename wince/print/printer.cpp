// The built-in printer driver: a printer context whose document becomes a
// PDF file. The file is written beside its target under a temporary name and
// put in place only when the document ends, so a failed or aborted job never
// destroys an existing file.
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "wince/api/error.h"
#include "wince/api/print.h"
#include "wince/gdi/dc.h"
#include "wince/kernel/device_path.h"
#include "wince/kernel/utf8.h"
#include "wince/print/pdf_canvas.h"
#include "wince/print/pdf_document.h"

using namespace wince;
using namespace wince::gdi;

namespace {

// Letter paper, unless the device mode names another, at 300 dots per inch with a
// quarter-inch margin the printer cannot reach.
constexpr int kDpi = 300;
constexpr int kPageWidth = 2550;
constexpr int kPageHeight = 3300;
constexpr int kMargin = 75;
constexpr int kTenthsMmPerInch = 254;

const char16_t* const kDevices[] = {u"PDF Printer"};
const char16_t* const kPorts[] = {u"FILE:"};

struct Job {
    std::u16string port_path;  // from "FILE:<path>"
    std::string target;        // host path of the finished file
    std::string partial;       // host path while it is written
    Dc* dc = nullptr;          // the printer context the job belongs to
    std::unique_ptr<print::PdfDocument> document;
    bool page_open = false;
    ABORTPROC abort = nullptr;
};

int next_job_id = 1;

// Points per device unit.
constexpr double kScale = 72.0 / kDpi;

void free_job(void* p) {
    Job* job = static_cast<Job*>(p);
    if (job->document) {
        job->dc->canvas.reset();  // a page still open goes before its document
        job->document.reset();
        std::remove(job->partial.c_str());
    }
    delete job;
}

// Takes the paper of a device mode into the context; false for a paper with no
// printable area, which leaves the context as it was.
bool apply_mode(Dc* dc, const DEVMODEW* mode) {
    if (!mode) return true;
    int width = dc->page_width, height = dc->page_height;
    if (width > height) std::swap(width, height);
    auto dots = [](int tenths) { return (tenths * kDpi + kTenthsMmPerInch / 2) / kTenthsMmPerInch; };
    if (mode->dmFields & DM_PAPERWIDTH) width = dots(mode->dmPaperWidth);
    if (mode->dmFields & DM_PAPERLENGTH) height = dots(mode->dmPaperLength);
    bool landscape = dc->page_width > dc->page_height;
    if (mode->dmFields & DM_ORIENTATION) {
        if (mode->dmOrientation != DMORIENT_PORTRAIT && mode->dmOrientation != DMORIENT_LANDSCAPE) return false;
        landscape = mode->dmOrientation == DMORIENT_LANDSCAPE;
    }
    if (width <= 2 * kMargin || height <= 2 * kMargin) return false;
    if (landscape) std::swap(width, height);
    dc->page_width = width;
    dc->page_height = height;
    return true;
}

bool equal_no_case(LPCWSTR a, const char16_t* b) { return a && EqualNoCase(std::u16string(a), std::u16string(b)); }

Dc* printer(HDC hdc, Job** job) {
    Dc* dc = FindDc(hdc);
    if (!dc || dc->kind != DcKind::Printer || !dc->print_job) return nullptr;
    *job = static_cast<Job*>(dc->print_job);
    return dc;
}

// Asks the program's abort procedure whether to go on; a "no" ends the job.
bool keep_going(HDC hdc, Job& job) {
    if (!job.abort || job.abort(hdc, 0)) return true;
    AbortDoc(hdc);
    return false;
}

}  // namespace

HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const void* init_data) {
    if (!equal_no_case(driver, PRINTER_DRIVER_NAME) || !output) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    (void)device;  // one kind of page for every device name
    std::u16string port(output);
    std::u16string upper = port.substr(0, 5);
    for (char16_t& c : upper) c = c >= 'a' && c <= 'z' ? static_cast<char16_t>(c - 32) : c;
    if (upper != u"FILE:" && !(upper == u"FILE" && port.size() == 4)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto job = new Job;
    if (upper == u"FILE:") job->port_path = port.substr(5);
    Dc* dc = NewDc(DcKind::Printer);
    dc->logpixels = kDpi;
    dc->page_width = kPageWidth;
    dc->page_height = kPageHeight;
    dc->offset_x = dc->offset_y = kMargin;
    if (!apply_mode(dc, static_cast<const DEVMODEW*>(init_data))) {
        delete job;
        DeleteDC(dc->handle);
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    job->dc = dc;
    dc->print_job = job;
    dc->free_print_job = free_job;
    return dc->handle;
}

HDC ResetDCW(HDC hdc, const DEVMODEW* mode) {
    Job* job;
    Dc* dc = printer(hdc, &job);
    if (!dc || job->page_open || !apply_mode(dc, mode)) return nullptr;
    return hdc;
}

int SetAbortProc(HDC hdc, ABORTPROC proc) {
    Job* job;
    if (!printer(hdc, &job)) return SP_ERROR;
    job->abort = proc;
    return 1;
}

int StartDocW(HDC hdc, const DOCINFOW* info) {
    Job* job;
    Dc* dc = printer(hdc, &job);
    if (!dc || job->document) return SP_ERROR;
    std::u16string path =
        info && info->lpszOutput && info->lpszOutput[0] ? std::u16string(info->lpszOutput) : job->port_path;
    if (path.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);  // the file port needs a file name
        return SP_ERROR;
    }
    HostPath host = MapDevicePath(path.c_str());
    if (!host.valid || !host.parentFound) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return SP_ERROR;
    }
    job->target = host.path;
    job->partial = host.path + ".part~";
    const std::string title = info && info->lpszDocName ? Utf16ToUtf8(info->lpszDocName) : std::string();
    job->document = print::PdfDocument::Create(job->partial, dc->page_width * kScale, dc->page_height * kScale, title);
    if (!job->document) {
        SetLastError(ERROR_ACCESS_DENIED);
        return SP_ERROR;
    }
    return next_job_id++;
}

int StartPage(HDC hdc) {
    Job* job;
    Dc* dc = printer(hdc, &job);
    if (!dc || !job->document || job->page_open) return SP_ERROR;
    job->page_open = true;
    job->document->set_page_size(dc->page_width * kScale, dc->page_height * kScale);
    // Device units are printer dots, y downwards; the context's origin is the printable area's corner.
    dc->canvas =
        print::MakePdfCanvas(*job->document, kScale, dc->offset_x * kScale, (dc->page_height - dc->offset_y) * kScale);
    return 1;
}

int EndPage(HDC hdc) {
    Job* job;
    Dc* dc = printer(hdc, &job);
    if (!dc || !job->page_open) return SP_ERROR;
    dc->canvas.reset();  // writes the page
    job->page_open = false;
    if (!job->document->ok()) return SP_OUTOFDISK;
    if (!keep_going(hdc, *job)) return SP_APPABORT;
    return 1;
}

int EndDoc(HDC hdc) {
    Job* job;
    Dc* dc = printer(hdc, &job);
    if (!dc || !job->document) return SP_ERROR;
    if (job->page_open) EndPage(hdc);
    if (!job->document) return SP_APPABORT;  // the abort procedure stopped it
    const bool ok = job->document->finish();
    job->document.reset();
    if (ok && ReplaceHostFile(job->partial, job->target)) return 1;
    std::remove(job->partial.c_str());
    SetLastError(ERROR_WRITE_FAULT);
    return SP_ERROR;
}

int AbortDoc(HDC hdc) {
    Job* job;
    Dc* dc = printer(hdc, &job);
    if (!dc || !job->document) return SP_ERROR;
    dc->canvas.reset();
    job->page_open = false;
    job->document.reset();
    std::remove(job->partial.c_str());
    return 1;
}

int GetPrinterDeviceCount() { return static_cast<int>(sizeof(kDevices) / sizeof(kDevices[0])); }
LPCWSTR GetPrinterDeviceName(int index) {
    return index >= 0 && index < GetPrinterDeviceCount() ? kDevices[index] : nullptr;
}
int GetPrinterPortCount() { return static_cast<int>(sizeof(kPorts) / sizeof(kPorts[0])); }
LPCWSTR GetPrinterPortName(int index) { return index >= 0 && index < GetPrinterPortCount() ? kPorts[index] : nullptr; }
BOOL PrinterPortTakesPath(int index) { return index >= 0 && index < GetPrinterPortCount(); }
