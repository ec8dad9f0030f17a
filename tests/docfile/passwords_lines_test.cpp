#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/files/file_stream.h"
#include "base/memory/allocator.h"
#include "docfile/document_save.h"
#include "docfile/escaped_line.h"
#include "docfile/file_io.h"
#include "docfile/native_format.h"
#include "docfile/password.h"
#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"
#include "tests/support/sample_documents.h"

namespace {

const char* g_typed = nullptr;

int TypedPrompt(PasswordState* state, int) { return g_typed ? GrantPasswordAccess(state, g_typed) : 0; }

class PasswordTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(OpenProgramResources(), 1);
        ReserveEmergencyMemory(0);
    }

    // Writes the record of a document with these passwords and reads it back
    // into a new document with what was typed at the prompt; the access flags, or -1.
    int Access(const char* readPassword, const char* writePassword, const char* typed, int copy) {
        DocumentPtr source = MakeEmptyDocument();
        SetPasswordState(&source->password, readPassword, writePassword);
        FileStream* out = OpenStream(folder.text("record").c_str(), "wb");
        NativeFileState save = {};
        EXPECT_EQ(WritePasswordRecord(&save, source.get(), out), kPasswordRecordSize);
        FileClose(out);
        DocumentPtr target = MakeEmptyDocument();
        g_typed = typed;
        FileStream* in = OpenStream(folder.text("record").c_str(), "rb");
        NativeFileState load = {};
        int read = ReadPasswordRecordWith(&load, target.get(), kPasswordRecordSize, copy, in, TypedPrompt);
        FileClose(in);
        return read ? target->password.accessFlags & (kPasswordReadOnlyAccess | kPasswordFullAccess) : -1;
    }

    HostFolder folder;
};

TEST_F(PasswordTest, TheCipherRestoresWhatItEnciphered) {
    // Every byte value at keys across the whole 16-bit range (the key's
    // arithmetic must stay within its 16 bits without overflowing).
    uint8_t bytes[4096];
    for (int i = 0; i < 4096; ++i) bytes[i] = static_cast<uint8_t>(i * 37 + i / 256);
    uint8_t copy[4096];
    std::memcpy(copy, bytes, sizeof bytes);
    uint16_t key = kCipherStartKey;
    EncipherBytes(bytes, 4096, &key);
    EXPECT_NE(std::memcmp(bytes, copy, 4096), 0);
    key = kCipherStartKey;
    DecipherBytes(bytes, 4096, &key);
    EXPECT_EQ(std::memcmp(bytes, copy, 4096), 0);
    for (uint32_t start = 0; start <= 0xFFFF; start += 0x101) {
        uint16_t k = static_cast<uint16_t>(start);
        DecipherByte(0xFF, &k);
        EncipherByte(0xFF, &k);
    }
}

TEST_F(PasswordTest, AccessFollowsThePasswordTyped) {
    const int none = -1, readOnly = kPasswordReadOnlyAccess, full = kPasswordFullAccess;
    struct Case {
        const char *read, *write, *typed;
        int copy, expected;
    } cases[] = {
        {"", "", nullptr, 0, full},  // no passwords: nothing asked
        // Without a window (a view for printing or conversion) a write password is not asked for.
        {"", "Write", nullptr, 0, readOnly},     //
        {"", "Write", "Write", 0, readOnly},     //
        {"", "Write", nullptr, 1, full},         // a template needs no write password
        {"Read", "Write", nullptr, 0, none},     // cancelled
        {"Read", "Write", "Read", 0, readOnly},  //
        {"Read", "Write", "write", 0, none},     // letter case counts
        {"Read", "Write", "Write", 0, full},     //
        {"Read", "Write", "other", 0, none},     //
        {"Read", "", "Read", 0, full},           //
        {"Read", "", nullptr, 1, none},          // a template with a read password still asks
    };
    for (const Case& c : cases)
        EXPECT_EQ(Access(c.read, c.write, c.typed, c.copy), c.expected)
            << c.read << "/" << c.write << " typed " << (c.typed ? c.typed : "(cancel)") << " copy " << c.copy;
}

TEST_F(PasswordTest, AWriteProtectedFileIsRefusedAsATarget) {
    DocumentPtr document = MakeEmptyDocument();
    ASSERT_EQ(SaveDocument(document.get(), folder.text("open.qwd").c_str()), 1);
    SetPasswordState(&document->password, nullptr, "Write");
    ASSERT_EQ(SaveDocument(document.get(), folder.text("locked.qwd").c_str()), 1);
    folder.write("plain.txt", "not a document");
    EXPECT_EQ(IsFileProtected(folder.text("open.qwd").c_str()), 0);
    EXPECT_EQ(IsFileProtected(folder.text("locked.qwd").c_str()), kFileWriteProtected);
    EXPECT_EQ(IsFileProtected(folder.text("plain.txt").c_str()), 0);
    EXPECT_EQ(IsFileProtected(folder.text("missing.qwd").c_str()), 0);
    // A protected file whose record cannot be read is not taken for unprotected.
    std::string locked = folder.read("locked.qwd");
    folder.write("damaged.qwd", locked.substr(0, 64));
    EXPECT_EQ(IsFileProtected(folder.text("damaged.qwd").c_str()), kFileWriteProtected);
    // A whole directory without a password record (as older files have) is unprotected.
    std::string older = folder.read("locked.qwd");
    const size_t head = static_cast<uint8_t>(older[4]) | static_cast<uint8_t>(older[5]) << 8;
    const int count = static_cast<uint8_t>(older[head + 8]) | static_cast<uint8_t>(older[head + 9]) << 8;
    for (int i = 0; i < count; ++i) {
        char* type = &older[head + 10 + 8 * i];
        if (static_cast<uint8_t>(type[0]) == kChunkPassword && type[1] == 0)
            type[0] = static_cast<char>(kChunkNoDataSource);
    }
    folder.write("older.qwd", older);
    EXPECT_EQ(IsFileProtected(folder.text("older.qwd").c_str()), 0);
}

TEST(EscapedLine, EscapesAreResolvedFromLeftToRightAndLinesStayWhole) {
    HostFolder folder;
    const std::string longLine(5000, 'v');
    folder.write("script.reg",
                 "a\\\\b\r\n"
                 "say \\\"hi\\\"\n"
                 "\"C:\\\\\"\n"
                 "\n" +
                     longLine + "\nlast");
    FileStream* stream = OpenStream(folder.text("script.reg").c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    const char* expected[] = {"a\\b", "say \"hi\"", "\"C:\\\"", "\n", longLine.c_str(), "last"};
    for (const char* line : expected) {
        char* read = ReadEscapedLine(stream);
        ASSERT_NE(read, nullptr);
        EXPECT_STREQ(read, line);
        MemFree(read);
    }
    EXPECT_EQ(ReadEscapedLine(stream), nullptr);
    FileClose(stream);
}

}  // namespace
