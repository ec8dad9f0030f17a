// The built-in printer driver: a printer context whose document becomes a
// PDF file. The file is written beside its target under a temporary name and
// put in place only when the document ends, so a failed or aborted job never
// destroys an existing file.
#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <string>

#include "wince/api/error.h"
#include "wince/api/print.h"
#include "wince/gdi/dc.h"
#include "wince/kernel/device_path.h"
#include "wince/kernel/utf8.h"
#include "wince/print/pdf_canvas.h"

using namespace wince;
using namespace wince::gdi;

namespace {

// Letter paper at 300 dots per inch with a quarter-inch margin the printer cannot reach.
constexpr int kDpi = 300;
constexpr int kPageWidth = 2550;
constexpr int kPageHeight = 3300;
constexpr int kMargin = 75;

const char16_t* const kDevices[] = {u"PDF Printer"};
const char16_t* const kPorts[] = {u"FILE:"};

struct Job {
    std::u16string port_path;  // from "FILE:<path>"
    std::string target;        // host path of the finished file
    std::string partial;       // host path while it is written
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    bool page_open = false;
    ABORTPROC abort = nullptr;
};

int next_job_id = 1;

void close_surface(Job& job) {
    if (job.cr) cairo_destroy(job.cr);
    if (job.surface) {
        cairo_surface_finish(job.surface);
        cairo_surface_destroy(job.surface);
    }
    job.cr = nullptr;
    job.surface = nullptr;
    job.page_open = false;
}

void free_job(void* p) {
    Job* job = static_cast<Job*>(p);
    if (job->surface) {
        close_surface(*job);
        std::remove(job->partial.c_str());
    }
    delete job;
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

HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const void*) {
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
    dc->print_job = job;
    dc->free_print_job = free_job;
    return dc->handle;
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
    if (!dc || job->surface) return SP_ERROR;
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
    job->surface = cairo_pdf_surface_create(job->partial.c_str(), kPageWidth * 72.0 / kDpi, kPageHeight * 72.0 / kDpi);
    if (cairo_surface_status(job->surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(job->surface);
        job->surface = nullptr;
        SetLastError(ERROR_ACCESS_DENIED);
        return SP_ERROR;
    }
    if (info && info->lpszDocName)
        cairo_pdf_surface_set_metadata(job->surface, CAIRO_PDF_METADATA_TITLE, Utf16ToUtf8(info->lpszDocName).c_str());
    job->cr = cairo_create(job->surface);
    // Device units are printer dots; the context's origin is the printable area's corner.
    cairo_scale(job->cr, 72.0 / kDpi, 72.0 / kDpi);
    cairo_translate(job->cr, kMargin, kMargin);
    return next_job_id++;
}

int StartPage(HDC hdc) {
    Job* job;
    Dc* dc = printer(hdc, &job);
    if (!dc || !job->cr || job->page_open) return SP_ERROR;
    job->page_open = true;
    dc->canvas = print::MakePdfCanvas(job->cr);
    return 1;
}

int EndPage(HDC hdc) {
    Job* job;
    Dc* dc = printer(hdc, &job);
    if (!dc || !job->page_open) return SP_ERROR;
    dc->canvas.reset();
    job->page_open = false;
    cairo_show_page(job->cr);
    if (cairo_status(job->cr) != CAIRO_STATUS_SUCCESS) return SP_OUTOFDISK;
    if (!keep_going(hdc, *job)) return SP_APPABORT;
    return 1;
}

int EndDoc(HDC hdc) {
    Job* job;
    Dc* dc = printer(hdc, &job);
    if (!dc || !job->surface) return SP_ERROR;
    if (job->page_open) EndPage(hdc);
    if (!job->surface) return SP_APPABORT;  // the abort procedure stopped it
    cairo_surface_finish(job->surface);
    bool ok = cairo_surface_status(job->surface) == CAIRO_STATUS_SUCCESS;
    close_surface(*job);
    if (ok && std::rename(job->partial.c_str(), job->target.c_str()) == 0) return 1;
    std::remove(job->partial.c_str());
    SetLastError(ERROR_WRITE_FAULT);
    return SP_ERROR;
}

int AbortDoc(HDC hdc) {
    Job* job;
    Dc* dc = printer(hdc, &job);
    if (!dc || !job->surface) return SP_ERROR;
    dc->canvas.reset();
    close_surface(*job);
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
