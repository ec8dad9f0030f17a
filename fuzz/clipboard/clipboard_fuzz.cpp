// Clipboard streams: a writer hands exactly the bytes written (at whatever
// positions) to the clipboard, and a reader's reads, byte reads and seeks
// give those bytes and stay inside the block, whatever the sequence of calls.
#include <cstdint>
#include <string>
#include <vector>

#include "base/system/clipboard_streams.h"
#include "fuzz/support/fuzz_support.h"

namespace {

// Caps the writer loop and the reader loop separately; both draw on the same input, so bytes spent
// on writing are gone for reading.
constexpr int kSteps = 64;

// A seek as the streams do it, on the model's position; -1 when refused.
int64_t Seek(int64_t position, int64_t length, int32_t offset, int origin) {
    if (offset > kMaxClipboardSeek) return -1;
    // Summed in 64 bits so it cannot overflow. A target past the end stands: length 10, offset 5,
    // origin 2 gives 15.
    int64_t target = origin == 0 ? offset : origin == 1 ? position + offset : length + offset;
    // Only a seek from the end stops at the start: with length 10, offset -20 gives 0, while
    // origin 1 from position 5 gives -15 and is refused.
    if (origin == 2 && -static_cast<int64_t>(offset) > length) target = 0;
    return target < 0 ? -1 : target;
}

}  // namespace

// A string and a position model the stream, and its answers are compared with what they predict.
// The writer must be closed before the reader opens, since closing hands the bytes over, and the
// clipboard stays open across both.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const UINT format = RegisterAppClipboardFormat("Quillwerk fuzz");
    FuzzInput in(data, size);
    if (!OpenClipboardForApp()) return 0;
    // Otherwise a block left by an earlier input could meet the reader below when this input
    // writes nothing.
    EmptyClipboardForApp();

    // The writer and what it must hand over.
    ClipboardStream* writer = CreateClipboardWriter(format);
    FUZZ_CHECK(writer != nullptr);
    std::string expected;
    int64_t position = 0;
    for (int step = 0; step < kSteps && !in.empty(); ++step) {
        const uint8_t op = in.byte() % 4;
        if (op == 0) {
            const std::string bytes = in.text(200);
            FUZZ_CHECK(WriteClipboardBytes(writer, bytes.data(), static_cast<uint32_t>(bytes.size())) ==
                       static_cast<int32_t>(bytes.size()));
            // A write after a seek past the end fills the gap with zeros: 10 bytes held, position
            // 15 and 3 bytes written make 18, with 10 to 14 zero. Growing first also keeps replace
            // from throwing on a position beyond the string.
            if (static_cast<int64_t>(expected.size()) < position + static_cast<int64_t>(bytes.size()))
                expected.resize(position + bytes.size(), '\0');
            expected.replace(static_cast<size_t>(position), bytes.size(), bytes);
            position += static_cast<int64_t>(bytes.size());
        } else if (op == 1) {
            const uint8_t byte = in.byte();
            FUZZ_CHECK(PutClipboardByte(writer, byte) == 1);
            if (static_cast<int64_t>(expected.size()) < position + 1) expected.resize(position + 1, '\0');
            expected[static_cast<size_t>(position++)] = static_cast<char>(byte);
        } else if (op == 2) {
            // Offsets run from -599 to 599, which keeps the gaps, and so the block, small.
            const int32_t offset = static_cast<int16_t>(in.u16()) % 600;
            const int origin = in.byte() % 3;
            const int64_t target = Seek(position, static_cast<int64_t>(expected.size()), offset, origin);
            const int32_t old = SeekClipboardStream(writer, offset, origin);
            // A seek answers the position before the move, or -1 when refused.
            FUZZ_CHECK(old == (target < 0 ? -1 : position), "writer seek");
            if (target >= 0) position = target;
        } else if (op == 3) {
            const std::string bytes = in.text(8);
            // Reading back from a writer reads what it holds.
            std::vector<char> out(bytes.size() + 1);
            ReadClipboardBytes(writer, out.data(), static_cast<uint32_t>(bytes.size()));
            // Later steps are predicted from wherever the read left the writer.
            position = writer->position;
        }
    }
    const int handed = CloseClipboardStream(writer);
    FUZZ_CHECK(handed == (expected.empty() ? 0 : 1), "close gave %d for %zu bytes", handed, expected.size());

    if (ClipboardStream* reader = OpenClipboardReader(format)) {
        FUZZ_CHECK(reader->length == expected.size(), "the clipboard holds %u bytes, %zu written", reader->length,
                   expected.size());
        position = 0;
        for (int step = 0; step < kSteps && !in.empty(); ++step) {
            const uint8_t op = in.byte() % 3;
            const int64_t length = static_cast<int64_t>(expected.size());
            if (op == 0) {
                const uint32_t count = in.byte();
                std::vector<char> out(count + 1);
                const int32_t got = ReadClipboardBytes(reader, out.data(), count);
                // Exactly at the end a read gives 0 bytes; beyond it the answer is -1, even for a
                // count of 0, and the position stays.
                if (position > length) {
                    FUZZ_CHECK(got == -1);
                    continue;
                }
                const int64_t want = std::min<int64_t>(count, length - position);
                FUZZ_CHECK(got == want && expected.compare(static_cast<size_t>(position), static_cast<size_t>(want),
                                                           out.data(), static_cast<size_t>(want)) == 0,
                           "read");
                position += want;
            } else if (op == 1) {
                const int c = GetClipboardByte(reader);
                // The unsigned cast keeps a stored 0xFF as 255, distinct from the -1 that marks
                // the end.
                FUZZ_CHECK(c ==
                           (position < length ? static_cast<uint8_t>(expected[static_cast<size_t>(position)]) : -1));
                if (position < length) ++position;
            } else {
                const int32_t offset = static_cast<int16_t>(in.u16());
                const int origin = in.byte() % 3;
                const int64_t target = Seek(position, length, offset, origin);
                FUZZ_CHECK(SeekClipboardStream(reader, offset, origin) == (target < 0 ? -1 : position), "reader seek");
                if (target >= 0) position = target;
            }
        }
        FUZZ_CHECK(CloseClipboardStream(reader) == 1);
    } else {
        FUZZ_CHECK(expected.empty(), "written bytes never reached the clipboard");
    }
    // The clipboard frees the block it holds.
    EmptyClipboardForApp();
    CloseClipboardForApp();
    return 0;
}
