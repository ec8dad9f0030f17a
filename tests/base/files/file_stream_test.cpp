#include "base/files/file_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "base/files/file_status.h"
#include "base/files/paths.h"
#include "tests/support/host_folder.h"
#include "tests/support/write_limit.h"

namespace {

class FileStreams : public ::testing::Test {
protected:
    std::string name(const std::string& file) const { return dir.text(file); }
    static std::string ReadAll(FileStream* stream) {
        std::string text;
        for (int c; (c = FileGetChar(stream)) >= 0;) text += static_cast<char>(c);
        return text;
    }
    HostFolder dir;
};

TEST_F(FileStreams, TwoOpensOfOneNameShareAHandleWithPositionsOfTheirOwn) {
    dir.write("doc.qwd", "0123456789");
    FileStream* first = OpenStream(name("doc.qwd").c_str(), "rb");
    ASSERT_NE(first, nullptr);
    char buffer[8] = {};
    EXPECT_EQ(FileRead(buffer, 1, 3, first), 3);
    // Another letter case names the same open file; it starts at 0.
    std::string upper = name("DOC.QWD");
    FileStream* second = OpenStream(upper.c_str(), "rb");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->handle, first->handle);
    EXPECT_EQ(FileTell(second), 0);
    EXPECT_EQ(FileRead(buffer, 1, 2, second), 2);
    EXPECT_EQ(std::string(buffer, 2), "01");
    EXPECT_EQ(FileRead(buffer, 1, 2, first), 2);
    EXPECT_EQ(std::string(buffer, 2), "34");
    EXPECT_EQ(FileGetChar(second), '2');
    EXPECT_EQ(FileTell(first), 5);
    // Closing one leaves the other at its own position.
    EXPECT_EQ(FileClose(first), 0);
    EXPECT_EQ(FileTell(second), 3);
    EXPECT_EQ(ReadAll(second), "3456789");
    EXPECT_EQ(FileClose(second), 0);
}

// A second open for writing truncates and may write, even when the first open
// only reads: saving over a document that is still open leaves no stale tail.
TEST_F(FileStreams, ASecondOpenGetsTheModeItAsksFor) {
    dir.write("big.qwd", "old contents that are long");
    FileStream* reader = OpenStream(name("big.qwd").c_str(), "rb");
    ASSERT_NE(reader, nullptr);
    FileStream* writer = OpenStream(name("big.qwd").c_str(), "wb");
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(FileWrite("new", 1, 3, writer), 3);
    EXPECT_EQ(FileRead(nullptr, 1, 0, writer), -1) << "a write-only stream does not read";
    EXPECT_EQ(FilePutChar('x', reader), -1) << "a read-only stream does not write";
    EXPECT_EQ(GetFileStreamSize(reader), 3);
    EXPECT_EQ(ReadAll(reader), "new");
    EXPECT_EQ(FileClose(writer), 0);
    EXPECT_EQ(FileClose(reader), 0);
    EXPECT_EQ(dir.read("big.qwd"), "new");

    dir.write("log.txt", "abc");
    reader = OpenStream(name("log.txt").c_str(), "rb");
    FileStream* appender = OpenStream(name("log.txt").c_str(), "a+t");
    ASSERT_NE(appender, nullptr);
    EXPECT_EQ(FileTell(appender), 3);
    EXPECT_EQ(FilePutString("de", appender), 'e');
    EXPECT_EQ(ReadAll(reader), "abcde");
    FileClose(appender);
    FileClose(reader);
}

TEST_F(FileStreams, ModesAreNormalisedAndUnknownOnesRefused) {
    dir.write("m.txt", "m");
    struct Case {
        const char* mode;
        bool opens;
    } cases[] = {{"r", true},    {"rt", true},   {"r+", true},           {"w+", true},
                 {"w", true},    {"rb+W", true}, {"x", false},           {"ab", false},
                 {"r+b", false}, {"", false},    {"rbrbrbrbrbrb", false}};
    for (const Case& c : cases) {
        dir.write("m.txt", "m");
        FileStream* stream = OpenStream(name("m.txt").c_str(), c.mode);
        EXPECT_EQ(stream != nullptr, c.opens) << c.mode;
        if (stream) FileClose(stream);
    }
    // w+ reads what it wrote: it is "wb+", not "wb".
    FileStream* stream = OpenStream(name("m.txt").c_str(), "w+");
    ASSERT_NE(stream, nullptr);
    FilePutString("xyz", stream);
    FileSeek(stream, 0, 0);
    EXPECT_EQ(ReadAll(stream), "xyz");
    FileClose(stream);
    EXPECT_EQ(OpenStream(name("absent.txt").c_str(), "rb"), nullptr);
    EXPECT_EQ(OpenStream(std::string(300, 'a').c_str(), "wb"), nullptr);
}

TEST_F(FileStreams, RelativeNamesOpenInTheCurrentFolder) {
    dir.write("rel.txt", "here");
    char saved[261];
    strcpy(saved, CurrentFolderPath());
    ChangeCurrentFolder(dir.text().c_str());
    FileStream* stream = OpenStream("rel.txt", "rb");
    ASSERT_NE(stream, nullptr);
    // The same file by its absolute name joins the open stream; the same
    // relative name in another folder is another file.
    FileStream* absolute = OpenStream(name("REL.txt").c_str(), "rb");
    ASSERT_NE(absolute, nullptr);
    EXPECT_EQ(absolute->handle, stream->handle);
    std::filesystem::create_directory(dir.host("other"));
    dir.write("other/rel.txt", "there");
    ChangeCurrentFolder(dir.text("other").c_str());
    FileStream* other = OpenStream("rel.txt", "rb");
    ChangeCurrentFolder(saved);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->handle, stream->handle);
    EXPECT_EQ(ReadAll(stream), "here");
    EXPECT_EQ(ReadAll(other), "there");
    // The status of a stream is that of its own file, wherever the current folder now is.
    FileStat status;
    ASSERT_EQ(StatStream(stream, &status), 0);
    EXPECT_EQ(status.size, 4u);
    ASSERT_EQ(StatStream(other, &status), 0);
    EXPECT_EQ(status.size, 5u);
    FileClose(other);
    FileClose(absolute);
    FileClose(stream);
}

TEST_F(FileStreams, LinesComeInPiecesWithoutCarriageReturns) {
    struct Case {
        const char* content;
        int size;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb", 100, {"a\n", "b"}},
        {"", 100, {}},
        {"abcdef\n", 4, {"abc", "def", "\n"}},
        {"x\n\ny", 100, {"x\n", "\n", "y"}},
    };
    for (const Case& c : cases) {
        dir.write("lines.txt", c.content);
        FileStream* stream = OpenStream(name("lines.txt").c_str(), "rb");
        ASSERT_NE(stream, nullptr);
        std::vector<std::string> lines;
        char buffer[100];
        while (FileGetLine(buffer, c.size, stream)) lines.push_back(buffer);
        EXPECT_EQ(lines, c.lines) << c.content;
        FileClose(stream);
    }
}

TEST_F(FileStreams, ReadsCountWholeItemsAndStopAtTheEnd) {
    dir.write("ten.bin", "0123456789");
    FileStream* stream = OpenStream(name("ten.bin").c_str(), "rb");
    char buffer[12];
    EXPECT_EQ(FileRead(buffer, 4, 3, stream), 2);
    EXPECT_EQ(FileTell(stream), 10);
    EXPECT_EQ(FileAtEnd(stream), 1);
    EXPECT_EQ(FileGetChar(stream), -1);
    EXPECT_EQ(FileSeek(stream, -4, 2), 0);
    EXPECT_EQ(FileGetChar(stream), '6');
    EXPECT_EQ(FileSeek(stream, -20, 1), -1);
    EXPECT_EQ(dwUngetc('6', stream), '6');
    EXPECT_EQ(FileGetChar(stream), '6');
    EXPECT_EQ(FileAtEnd(stream), 0);
    FileClose(stream);

    dir.write("empty", "");
    stream = OpenStream(name("empty").c_str(), "rb");
    EXPECT_EQ(FileAtEnd(stream), 1);
    EXPECT_EQ(GetFileStreamSize(stream), 0);
    FileClose(stream);
}

// Writes reach the disk either at once (large blocks) or when the stream is
// closed; either way a full disk is reported and never taken for success.
TEST_F(FileStreams, AWriteThatCannotReachTheDiskIsReported) {
    FileStream* stream = OpenStream(name("full.bin").c_str(), "wb");
    ASSERT_NE(stream, nullptr);
    std::string block(40000, 'z');
    WriteLimit full(1000);
    EXPECT_EQ(FileWrite(block.data(), 1, static_cast<int32_t>(block.size()), stream), -1);
    for (int i = 0; i < 20; ++i) FileWrite(block.data(), 1, 100, stream);
    EXPECT_EQ(FileClose(stream), -1);

    // Pending bytes that cannot be written back when a second open of the
    // file needs more access are reported by the writer's close.
    FileStream* writer = OpenStream(name("joined.bin").c_str(), "wb");
    ASSERT_NE(writer, nullptr);
    for (int i = 0; i < 20; ++i) FileWrite(block.data(), 1, 100, writer);
    FileStream* reader = OpenStream(name("joined.bin").c_str(), "rb");
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(FileClose(reader), 0);
    EXPECT_EQ(FileClose(writer), -1);
}

// A reader that peeks past a lone CR pushes the byte back: the next line keeps
// its first character. The push-back moves only the stream that read.
TEST_F(FileStreams, APushedBackByteIsReadAgain) {
    dir.write("cr.txt", "a\rbc");
    FileStream* stream = OpenStream(name("cr.txt").c_str(), "rb");
    FileStream* other = OpenStream(name("cr.txt").c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(dwUngetc('a', stream), -1);  // nothing read yet
    EXPECT_EQ(FileGetChar(stream), 'a');
    EXPECT_EQ(FileGetChar(stream), '\r');
    EXPECT_EQ(FileGetChar(other), 'a');
    int peeked = FileGetChar(stream);
    EXPECT_EQ(peeked, 'b');
    EXPECT_EQ(dwUngetc(peeked, stream), 'b');
    EXPECT_EQ(ReadAll(stream), "bc");
    EXPECT_EQ(dwUngetc(-1, stream), -1);  // the end-of-file mark
    EXPECT_EQ(ReadAll(other), "\rbc");
    EXPECT_EQ(FileClose(other), 0);
    EXPECT_EQ(FileClose(stream), 0);
}

}  // namespace
