// The objects of a PDF file written one after another, with the
// cross-reference table that finds them and Flate-compressed streams.
// Compressing and writing run on a thread of their own, in the order the
// objects were given, while the caller draws the next page.
#pragma once
#include <pthread.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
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
    bool ok() const;

private:
    struct Job {
        int number = 0;
        std::string dictionary;  // empty for a plain object
        std::string data;
        bool is_stream = false;
        bool compress = false;
    };
    static void* run_worker(void* writer);
    void enqueue(Job job);
    void drain();  // waits until every given object is written, and ends the thread
    void write(const Job& job);
    void write_stream(const Job& job);
    void put(std::string_view bytes);
    void start(int number);

    FILE* file_ = nullptr;
    int reserved_ = 0;
    // What the writing side owns; the caller reads it only once the thread ended.
    bool failed_ = false;
    uint64_t position_ = 0;
    std::vector<std::pair<int, uint64_t>> offsets_;  // object number and where it starts
    std::unique_ptr<unsigned char[]> packed_;        // compressed stream data, reused
    size_t packed_size_ = 0;
    void* zlib_ = nullptr;  // one compressor for every stream: its tables are large to set up

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queue_;
    bool writing_ = false;  // the thread holds a job it has not written yet
    bool closing_ = false;
    bool worker_failed_ = false;  // a copy of failed_ the caller may read any time
    bool has_worker_ = false;
    pthread_t worker_{};
};

}  // namespace wince::print
