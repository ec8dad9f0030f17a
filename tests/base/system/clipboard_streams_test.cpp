/*
 * Checks byte streams laid over one clipboard format. A writer gathers bytes in a block that grows
 * as needed and gives that block to the clipboard on close; a reader then walks the block the
 * clipboard holds. The fixture opens and empties the clipboard before a test and closes it
 * afterwards, so the streams run while the clipboard is already open. Written bytes are looked up
 * through GetClipboardData or OpenClipboardReader after CloseClipboardStream has handed them over.
 */
#include "base/system/clipboard_streams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "wince/api/clipboard.h"
#include "wince/api/memory.h"

namespace {

class ClipboardStreams : public ::testing::Test {
protected:
    void SetUp() override {
        format = RegisterAppClipboardFormat("Rich Text Format");
        ASSERT_NE(format, 0u);
        ASSERT_TRUE(OpenClipboardForApp());
        ASSERT_TRUE(EmptyClipboardForApp());
    }
    void TearDown() override { CloseClipboardForApp(); }
    UINT format = 0;
};

TEST_F(ClipboardStreams, AWriterHandsExactlyItsBytesToTheClipboard) {
    ClipboardStream* writer = CreateClipboardWriter(format);
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(WriteClipboardBytes(writer, "0123456789", 10), 10);
    EXPECT_EQ(CloseClipboardStream(writer), 1);
    EXPECT_TRUE(IsClipboardFormatReady(format));
    HANDLE block = GetClipboardData(format);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(LocalSize(block), 10u);

    ClipboardStream* reader = OpenClipboardReader(format);
    ASSERT_NE(reader, nullptr);
    char out[16] = {};
    EXPECT_EQ(ReadClipboardBytes(reader, out, 4), 4);
    EXPECT_EQ(std::string(out, 4), "0123");
    EXPECT_EQ(WriteClipboardBytes(reader, "x", 1), -1);
    EXPECT_EQ(PutClipboardByte(reader, 'x'), 0);
    // The seek returns the position it leaves, not the new one. Four bytes were read, so it gives
    // 4, while origin 2 moves to 10 - 4 = 6, as the next byte '6' shows.
    EXPECT_EQ(SeekClipboardStream(reader, -4, 2), 4);
    EXPECT_EQ(GetClipboardByte(reader), '6');
    EXPECT_EQ(ReadClipboardBytes(reader, out, 16), 3);
    // At the exact end a read gives 0, but from a position past the end it gives -1, as the seek
    // to 20 below shows.
    EXPECT_EQ(ReadClipboardBytes(reader, out, 16), 0);
    EXPECT_EQ(GetClipboardByte(reader), -1);
    // A refused seek leaves the position alone: the following seek still reports 10.
    EXPECT_EQ(SeekClipboardStream(reader, 65000, 0), -1);
    EXPECT_EQ(SeekClipboardStream(reader, 20, 0), 10);
    EXPECT_EQ(ReadClipboardBytes(reader, out, 1), -1) << "beyond the end";
    EXPECT_EQ(SeekClipboardStream(reader, -50, 1), -1) << "before the start";
    // Counted from the end, a target before the start is clamped: 10 - 50 becomes 0. Counted from
    // the current position, the line above, it is refused instead.
    EXPECT_EQ(SeekClipboardStream(reader, -50, 2), 20);
    EXPECT_EQ(reader->position, 0u);
    EXPECT_EQ(CloseClipboardStream(reader), 1);
    EXPECT_EQ(LocalSize(GetClipboardData(format)), 10u) << "a reader leaves the block to the clipboard";
}

TEST_F(ClipboardStreams, BytesGrowTheBlockInSteps) {
    ClipboardStream* writer = CreateClipboardWriter(format);
    EXPECT_EQ(PutClipboardByte(writer, 'A'), 1);
    EXPECT_GE(LocalSize(writer->block), 257u);
    EXPECT_EQ(writer->length, 1u);
    // Again the old position, 1, comes back. The writer can also read what it has written.
    EXPECT_EQ(SeekClipboardStream(writer, 0, 0), 1);
    EXPECT_EQ(GetClipboardByte(writer), 'A');
    EXPECT_EQ(CloseClipboardStream(writer), 1);
    EXPECT_EQ(LocalSize(GetClipboardData(format)), 1u);
}

// Room reserved, or grown ahead of the writes, never reaches the clipboard:
// the block handed over holds exactly the bytes written.
TEST_F(ClipboardStreams, RoomMadeAheadIsCutToWhatWasWritten) {
    // The 3000 pieces make 20 + 270 + 3600 + 10000 = 13890 bytes, so 5 is outgrown and 100000 is
    // far too much; 0 skips the reservation.
    for (uint32_t reserved : {0u, 5u, 100000u}) {
        ClipboardStream* writer = CreateClipboardWriter(format);
        if (reserved) {
            EXPECT_EQ(ReserveClipboardBytes(writer, reserved), 1);
        }
        std::string written;
        for (int i = 0; i < 3000; ++i) {
            const std::string piece = std::to_string(i) + ",";
            ASSERT_EQ(WriteClipboardBytes(writer, piece.data(), static_cast<uint32_t>(piece.size())),
                      static_cast<int32_t>(piece.size()));
            written += piece;
        }
        EXPECT_EQ(CloseClipboardStream(writer), 1);
        HANDLE block = GetClipboardData(format);
        ASSERT_EQ(LocalSize(block), written.size()) << "reserved " << reserved;
        EXPECT_EQ(std::string(static_cast<const char*>(block), written.size()), written);
    }
}

// An empty writer only promises its format; without an owner window (tests
// have no main frame) that
// would render it the clipboard refuses, and the close reports it.
TEST_F(ClipboardStreams, AnEmptyWriterPromisesItsFormat) {
    ClipboardStream* writer = CreateClipboardWriter(format);
    EXPECT_EQ(CloseClipboardStream(writer), 0);
    EXPECT_EQ(AnnounceClipboardFormat(format), 0);
    EXPECT_EQ(OpenClipboardReader(format), nullptr);
}

}  // namespace
