/*
 * Writes numbered PDF objects to a file and ends it with the table of their offsets. object() and
 * stream() queue jobs, which one worker thread compresses and writes in order; if that thread
 * could not be started, the caller does the work itself. While the worker runs, the file, the
 * offsets and failed_ are its own, and the mutex guards the queue and the flags both sides read.
 * finish() first waits for the worker to end, then writes the table from the calling thread. Each
 * number must come from reserve() and be written exactly once.
 */
#include "wince/print/pdf_writer.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace wince::print {

// Measured on the pages of a long report: level 4 packs them a tenth tighter
// than level 1 for a third more time; the levels above it gain 2% at most
// for half as much time again.
constexpr int kCompression = 4;

void AppendInt(std::string& out, long long value) {
    // Room enough for any long long: the longest takes 20 characters with its sign.
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    out.append(buf, end);
}

// At most three decimals, without trailing zeros or an exponent, which PDF numbers do not allow:
// 12.5 becomes 12500 thousandths and is written as 12.5. Infinities and NaN become 0.
void AppendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) value = 0;
    const double thousandths = std::round(value * 1000);
    const long long whole = static_cast<long long>(thousandths);
    if (whole % 1000 == 0) {
        AppendInt(out, whole / 1000);
        return;
    }
    // The sign is written apart because the whole part may be 0: -0.25 is -250 thousandths, and
    // -250 / 1000 would lose the minus.
    if (whole < 0) out += '-';
    const long long magnitude = whole < 0 ? -whole : whole;
    AppendInt(out, magnitude / 1000);
    int fraction = static_cast<int>(magnitude % 1000);
    char digits[4] = {'.', static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                      static_cast<char>('0' + fraction % 10)};
    int length = 4;
    while (digits[length - 1] == '0') --length;
    out.append(digits, static_cast<size_t>(length));
}

PdfWriter::~PdfWriter() {
    // The worker must have ended before the file and the zlib state it uses are released.
    drain();
    if (file_) std::fclose(file_);
    if (zlib_) {
        deflateEnd(static_cast<z_stream*>(zlib_));
        delete static_cast<z_stream*>(zlib_);
    }
}

bool PdfWriter::open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return false;
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
    // Bytes above 127 in the second line tell other programs that the file is binary. These 15
    // bytes also mean that no object starts at offset 0, which finish() uses as its mark for "not
    // written". They go out before the worker exists, so put() needs no lock.
    put("%PDF-1.5\n%\xE2\xE3\xCF\xD3\n");
    // Without a thread of its own the writer writes each object as it is given.
    has_worker_ = pthread_create(&worker_, nullptr, run_worker, this) == 0;
    return ok();
}

// failed_ belongs to the worker while it runs, so its copy is read under the lock. The copy is
// renewed after each job: a failure in a job still waiting does not show yet.
bool PdfWriter::ok() const {
    if (!file_) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    return has_worker_ ? !worker_failed_ : !failed_;
}

int PdfWriter::reserve() { return ++reserved_; }

void* PdfWriter::run_worker(void* self) {
    auto* writer = static_cast<PdfWriter*>(self);
    std::unique_lock<std::mutex> lock(writer->mutex_);
    for (;;) {
        writer->changed_.wait(lock, [writer] { return writer->closing_ || !writer->queue_.empty(); });
        // Closing alone does not end the loop; jobs still queued are written first.
        if (writer->queue_.empty()) return nullptr;  // closing, and all written
        Job job = std::move(writer->queue_.front());
        writer->queue_.pop_front();
        writer->writing_ = true;
        writer->changed_.notify_all();
        // Compression and writing run without the lock, so callers can go on queueing meanwhile.
        lock.unlock();
        writer->write(job);
        lock.lock();
        writer->writing_ = false;
        writer->worker_failed_ = writer->failed_;
        writer->changed_.notify_all();
    }
}

void PdfWriter::enqueue(Job job) {
    if (!has_worker_) {
        write(job);
        return;
    }
    // A few pages ahead at most, so that a long document does not wait in memory.
    constexpr size_t kMaxWaiting = 8;
    std::unique_lock<std::mutex> lock(mutex_);
    // With eight jobs waiting the caller sleeps here until the worker takes one from the queue and
    // notifies.
    changed_.wait(lock, [this] { return queue_.size() < kMaxWaiting; });
    queue_.push_back(std::move(job));
    changed_.notify_all();
}

void PdfWriter::drain() {
    if (!has_worker_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
        changed_.notify_all();
    }
    // After the join the offsets, the position and failed_ can be used from the calling thread
    // without a lock. A second call returns at once, so the destructor may follow finish().
    pthread_join(worker_, nullptr);
    has_worker_ = false;
}

void PdfWriter::object(int number, std::string_view body) {
    Job job;
    job.number = number;
    job.data = body;
    enqueue(std::move(job));
}

void PdfWriter::stream(int number, std::string_view dictionary, std::string_view data, bool compress) {
    Job job;
    job.number = number;
    job.dictionary = dictionary;
    job.data = data;
    job.is_stream = true;
    job.compress = compress;
    enqueue(std::move(job));
}

void PdfWriter::put(std::string_view bytes) {
    // After the first failure nothing more is written, and failed_ stays set to the end.
    if (!file_ || failed_) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
    position_ += bytes.size();
}

void PdfWriter::start(int number) {
    // Noted before the "obj" line is put, since the table must point at its first byte.
    offsets_.emplace_back(number, position_);
    std::string head;
    AppendInt(head, number);
    head += " 0 obj\n";
    put(head);
}

void PdfWriter::write(const Job& job) {
    if (job.is_stream) {
        write_stream(job);
        return;
    }
    start(job.number);
    put(job.data);
    put("\nendobj\n");
}

void PdfWriter::write_stream(const Job& job) {
    std::string_view payload = job.data;
    if (job.compress) {
        if (!zlib_) {
            auto* z = new z_stream{};
            if (deflateInit(z, kCompression) != Z_OK) {
                delete z;
                failed_ = true;
                return;
            }
            zlib_ = z;
        }
        auto* z = static_cast<z_stream*>(zlib_);
        // One zlib state serves all streams; the reset starts a new one without allocating again.
        deflateReset(z);
        const size_t bound = deflateBound(z, static_cast<uLong>(job.data.size()));
        // The buffer only grows, and unfilled: every page would clear and fault in new memory.
        if (bound > packed_size_) {
            // At least doubled, so slowly growing pages do not each bring a new buffer: from 800
            // bytes, a bound of 1000 makes 1600. The old content is not kept, as each stream fills
            // the buffer from its start.
            packed_size_ = std::max(bound, 2 * packed_size_);
            packed_.reset(new unsigned char[packed_size_]);
        }
        z->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(job.data.data()));
        z->avail_in = static_cast<uInt>(job.data.size());
        z->next_out = packed_.get();
        z->avail_out = static_cast<uInt>(packed_size_);
        // The buffer holds at least deflateBound() bytes, so one call can finish the stream; any
        // other result is a failure.
        if (deflate(z, Z_FINISH) != Z_STREAM_END) {
            failed_ = true;
            return;
        }
        payload = std::string_view(reinterpret_cast<const char*>(packed_.get()), packed_size_ - z->avail_out);
    }
    // The head comes after the compression because /Length needs the packed size.
    std::string head = "<<";
    head += job.dictionary;
    if (job.compress) head += " /Filter /FlateDecode";
    head += " /Length ";
    AppendInt(head, static_cast<long long>(payload.size()));
    head += " >>\nstream\n";
    start(job.number);
    put(head);
    put(payload);
    put("\nendstream\nendobj\n");
}

bool PdfWriter::finish(int catalog, int info) {
    drain();
    // Every reserved object written once, and no other.
    std::vector<uint64_t> offsets(static_cast<size_t>(reserved_), 0);
    for (const auto& [number, offset] : offsets_) {
        // A number outside the reserved range or one already seen makes the file fail.
        if (number < 1 || number > reserved_ || offsets[static_cast<size_t>(number) - 1] != 0) {
            failed_ = true;
            continue;
        }
        offsets[static_cast<size_t>(number) - 1] = offset;
    }
    // Taken before the table is put: startxref must give the offset of the word xref.
    const uint64_t table = position_;
    std::string out = "xref\n0 ";
    AppendInt(out, static_cast<long long>(offsets.size()) + 1);
    out += "\n0000000000 65535 f \n";
    for (uint64_t offset : offsets) {
        if (offset == 0) failed_ = true;  // a reserved object never written
        // Each entry is exactly 20 bytes, as the format demands, so readers can seek to one:
        // offset 15 gives "0000000015 00000 n " and a newline. The 21st byte is for the
        // terminating zero, which is not appended.
        char line[21];
        std::snprintf(line, sizeof line, "%010llu 00000 n \n", static_cast<unsigned long long>(offset));
        out.append(line, 20);
    }
    out += "trailer\n<< /Size ";
    AppendInt(out, static_cast<long long>(offsets.size()) + 1);
    out += " /Root ";
    AppendInt(out, catalog);
    out += " 0 R";
    if (info > 0) {
        out += " /Info ";
        AppendInt(out, info);
        out += " 0 R";
    }
    out += " >>\nstartxref\n";
    AppendInt(out, static_cast<long long>(table));
    out += "\n%%EOF\n";
    put(out);
    // On the disk before the file takes its target's place.
    if (file_ && (std::fflush(file_) != 0 || fsync(fileno(file_)) != 0)) failed_ = true;
    // Closing can still report a write error, so its result counts too.
    if (file_ && std::fclose(file_) != 0) failed_ = true;
    // Keeps the destructor from closing the file again; from here on ok() is false, so the result
    // is the value returned below.
    file_ = nullptr;
    return !failed_;
}

}  // namespace wince::print
