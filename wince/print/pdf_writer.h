// The objects of a PDF file written one after another, with the
// cross-reference table that finds them and Flate-compressed streams.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wince::print {

// Appends a number as PDF writes it: at most three decimals, no exponent.
void AppendNumber(std::string& out, double value);
void AppendInt(std::string& out, long long value);

class PdfWriter {
public:
    PdfWriter() = default;
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;
    ~PdfWriter();

    bool open(const std::string& path);  // writes the header
    int reserve();                       // a new object number, written later
    // A whole object: "n 0 obj <body> endobj".
    void object(int number, std::string_view body);
    // A stream object; dictionary holds the entries besides /Length and /Filter.
    void stream(int number, std::string_view dictionary, std::string_view data, bool compress = true);
    // The cross-reference table and trailer; false when anything failed to write.
    bool finish(int catalog, int info);
    bool ok() const { return file_ != nullptr && !failed_; }

private:
    void put(std::string_view bytes);
    void start(int number);

    FILE* file_ = nullptr;
    bool failed_ = false;
    uint64_t position_ = 0;
    std::vector<uint64_t> offsets_;            // by object number - 1; 0 until written
    std::unique_ptr<unsigned char[]> packed_;  // compressed stream data, reused
    size_t packed_size_ = 0;
    void* zlib_ = nullptr;  // one compressor for every stream: its tables are large to set up
};

}  // namespace wince::print
