// RTF files read, written and read again: the first read keeps what the file
// says, the read of what was written keeps the same, and a second write gives
// the same bytes as the first write of the document read back.
#pragma once
#include <functional>
#include <string>

#include "tests/interchange/rtf_writer/rtf_writer_fixture.h"
#include "tests/support/rtf_read.h"

class RtfRewriteTest : public RtfWriterTest {
protected:
    std::string WriteDocument(Document* document) {
        EXPECT_EQ(WriteRtfDocument(document, folder.text("out.rtf").c_str(), kRtfModeOrdinary), 1);
        return folder.read("out.rtf");
    }
    // Reads the file, checks the document, writes it, reads that and checks
    // again; then writes and reads once more for the bytes.
    void CheckRewrites(const std::string& rtf, const std::function<void(Document*)>& check) {
        RtfReadResult first = ReadRtfText(folder, rtf);
        ASSERT_EQ(first.result, 1);
        {
            SCOPED_TRACE("read from the file");
            check(first.document.get());
        }
        RtfReadResult second = ReadRtfText(folder, WriteDocument(first.document.get()));
        ASSERT_EQ(second.result, 1);
        {
            SCOPED_TRACE("read from what was written");
            check(second.document.get());
        }
        const std::string written = WriteDocument(second.document.get());
        RtfReadResult third = ReadRtfText(folder, written);
        ASSERT_EQ(third.result, 1);
        EXPECT_EQ(WriteDocument(third.document.get()), written);
    }
};
