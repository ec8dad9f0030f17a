/*
 * Reports a failed expectation and aborts, keeps one temporary folder per process, and cuts raw
 * input bytes into texts. The first Get creates the folder; write, read and remove then reach its
 * files by host path, while device spells the same path with backslashes for the code under test.
 * FuzzInput's position only moves forward, so the order of calls decides which bytes each call
 * gets.
 */
#include "fuzz/support/fuzz_support.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/resources/resource_file.h"
#include "resources/resource_ids.h"

void FuzzCheckFailed(const char* file, int line, const char* condition, const char* format, ...) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    if (format) {
        va_list args;
        va_start(args, format);
        std::vfprintf(stderr, format, args);
        va_end(args);
        std::fputc('\n', stderr);
    }
    std::abort();
}

FuzzScratch& FuzzScratch::Get() {
    static FuzzScratch scratch;
    return scratch;
}

FuzzScratch::FuzzScratch() {
    // Targets run headless, as the tests do.
    setenv("QWK_DISPLAY", "headless", 0);
    std::string pattern = (std::filesystem::temp_directory_path() / "qwk-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) FuzzCheckFailed(__FILE__, __LINE__, "mkdtemp");
    folder_ = pattern;
    // Removed when the process ends normally; a crash leaves it for a look.
    static const std::string made = folder_;
    // A handler for atexit cannot capture, hence the static copy of the path. It is built before
    // the handler is registered, so it is destroyed only after the handler has run; folder_ itself
    // is gone by then.
    std::atexit([] { std::filesystem::remove_all(made); });
}

std::string FuzzScratch::device(const std::string& name) const {
    std::string full = name.empty() ? folder_ : host(name);
    for (char& c : full) c = c == '/' ? '\\' : c;
    return full;
}

void FuzzScratch::write(const std::string& name, const uint8_t* data, size_t size) const {
    std::ofstream out(host(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) FuzzCheckFailed(__FILE__, __LINE__, "scratch write", "%s", name.c_str());
}

std::string FuzzScratch::read(const std::string& name) const {
    std::ifstream in(host(name), std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void FuzzScratch::remove(const std::string& name) const {
    // The error code overload does not throw, so removing a file that was never written is fine.
    std::error_code ignored;
    std::filesystem::remove(host(name), ignored);
}

std::string FuzzInput::text(size_t maxLength) {
    size_t length = byte();
    if (length > maxLength) length = maxLength;
    // With 5 bytes left, a length byte of 200 and a maxLength of 48, the length drops to 48 and
    // then to 5.
    if (length > size_ - at_ && at_ <= size_) length = size_ - at_;
    std::string out(reinterpret_cast<const char*>(data_ + at_), length);
    at_ += length;
    return out;
}

std::string FuzzInput::rest() {
    std::string out =
        at_ < size_ ? std::string(reinterpret_cast<const char*>(data_ + at_), size_ - at_) : std::string();
    at_ = size_;
    return out;
}

void OpenFuzzProgramResources() {
    std::string folder;
    for (char c : std::string(QWK_PROGRAM_DIR)) folder += c == '/' ? '\\' : c;
    OpenResourceFile((folder + "\\").c_str(), "qwk32", 2, "335", kTextVersion);
}
