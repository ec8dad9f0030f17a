/*
 * Checks how a document's allocation helpers grant blocks and refuse sizes beyond the largest pool
 * block, and how a change is stamped on a document. The helpers sit in one table behind a common
 * signature, so the granting and the refusing test run their sizes through each of them. Both
 * watch the message box count: it must stand still on success and rise by one on refusal. The
 * fixture opens the text resources first, because the refusal text is compared with them.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/memory/pool.h"
#include "base/resources/resource_file.h"
#include "document/model/document.h"
#include "resources/resource_ids.h"
#include "tests/support/document_fixture.h"
#include "tests/support/program_resources.h"
#include "dialogs/message_boxes.h"
#include "wince/api/testing.h"

namespace {

std::u16string LastBoxUtf16() {
    const char* text = LastMessageBox()->text;
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

std::u16string LastBoxCaption() {
    const char* text = LastMessageBox()->caption;
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

// The buffer starts zeroed, so the result is empty when nothing is loaded into it; a caller has to
// rule that out before comparing.
std::u16string ResourceText(uint32_t number) {
    char text[256] = {};
    LoadResString(nullptr, number, text, sizeof text);
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

class DocumentAllocTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The dialogs' tests open other resource files (German, fixtures) between cases.
        ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 2, "335", kTextVersion), 1);
        doc->textPool = CreatePool(2048, 2048, 32768, 0);
    }
    void TearDown() override { FreePool(doc->textPool); }
    FormatPoolDocument doc;
};

using Allocate = void* (*)(Document*, uint32_t);

// Starts from a 16-byte block of the text pool, so that resizing fits the signature of the plain
// helpers.
void* Realloc(Document* document, uint32_t size) { return DocumentRealloc(PoolAlloc(document->textPool, 16), size); }

const struct {
    const char* name;
    Allocate allocate;
} kHelpers[] = {
    {"DocumentAlloc", DocumentAlloc},
    {"DocumentAllocRecord", DocumentAllocRecord},
    {"DocumentAllocSmall", DocumentAllocSmall},
    {"DocumentRealloc", Realloc},
};

TEST_F(DocumentAllocTest, BlocksUpToTheLargestPoolBlockAreGrantedWithoutMessage) {
    for (const auto& helper : kHelpers) {
        for (uint32_t size : {1u, 300u, 65280u}) {
            int boxes = LastMessageBox()->count;
            void* block = helper.allocate(doc.get(), size);
            ASSERT_NE(block, nullptr) << helper.name << " " << size;
            EXPECT_GE(PoolBlockSize(block), size) << helper.name;
            EXPECT_EQ(LastMessageBox()->count, boxes) << helper.name;
            PoolFree(block);
        }
    }
}

// A size whose low 16 bits are small must not be granted as that small block.
TEST_F(DocumentAllocTest, OversizedRequestsAreRefusedWithTheOutOfMemoryMessage) {
    const std::u16string message = ResourceText(kTextNotEnoughMemory);
    // Two empty strings would compare equal further down, so a missing text has to stop the test
    // here.
    ASSERT_FALSE(message.empty());
    for (const auto& helper : kHelpers) {
        // 65281 is one byte above the largest granted size, 65280. Cut to 16 bits, 0x10010 would
        // be 16 and 0x20000 + 100 would be 100, both easily granted.
        for (uint32_t size : {65281u, 0x10010u, 0x20000u + 100u, 0xFFFFFFFFu}) {
            int boxes = LastMessageBox()->count;
            EXPECT_EQ(helper.allocate(doc.get(), size), nullptr) << helper.name << " " << size;
            EXPECT_EQ(LastMessageBox()->count, boxes + 1) << helper.name << " " << size;
            EXPECT_EQ(LastBoxUtf16(), message);
            EXPECT_EQ(LastBoxCaption(), ResourceText(kTextErrorCaption));
        }
    }
}

TEST_F(DocumentAllocTest, SmallBlocksComeFromTheFormatPoolOthersFromTheTextPool) {
    // Each pool's first chunk holds its first block; freeing it gives the
    // chunk back, which shows which pool the block came from.
    void* small = DocumentAllocSmall(doc.get(), 40);
    void* text = DocumentAlloc(doc.get(), 40);
    ASSERT_TRUE(small && text);
    EXPECT_NE(doc->formatPool->firstChunk, nullptr);
    EXPECT_NE(doc->textPool->firstChunk, nullptr);
    // The small block is freed while the text block is still held, so only the format pool may
    // lose its chunk.
    PoolFree(small);
    EXPECT_EQ(doc->formatPool->firstChunk, nullptr);
    EXPECT_NE(doc->textPool->firstChunk, nullptr);
    PoolFree(text);
}

TEST(MarkDocumentChanged, StampsTheChangeEveryTimeAndRecordsTheEditorOnce) {
    FormatPoolDocument doc;
    EXPECT_EQ(MarkDocumentChanged(doc.get()), 1);
    EXPECT_EQ(doc->modified, 1);
    EXPECT_EQ(doc->needsSave, 1);
    EXPECT_EQ(doc->editorRecorded, 1);
    EXPECT_NE(doc->modifiedTime, 0u);
    // The editor mark is left at 1 while the others are cleared, so the second call shows that
    // stamping does not depend on it.
    doc->modified = doc->needsSave = 0;
    doc->modifiedTime = 0;
    EXPECT_EQ(MarkDocumentChanged(doc.get()), 1);
    EXPECT_EQ(doc->modified, 1);
    EXPECT_EQ(doc->needsSave, 1);
    EXPECT_NE(doc->modifiedTime, 0u);
}

}  // namespace
