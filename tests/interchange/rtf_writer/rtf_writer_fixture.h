// A created document, written as RTF into a scratch folder.
#pragma once
#include "document/formats/palette.h"
#include "interchange/rtf_writer/rtf_writer.h"
#include "tests/interchange/plain_text/plain_text_fixture.h"

class RtfWriterTest : public PlainTextTest {
protected:
    void SetUp() override {
        PlainTextTest::SetUp();
        ASSERT_EQ(LoadBuiltinPalette(), 1);
    }
    void TearDown() override { FreeBuiltinPalette(); }
    std::string Write() {
        EXPECT_EQ(WriteRtfDocument(doc.get(), folder.text("out.rtf").c_str(), kRtfModeOrdinary), 1);
        return folder.read("out.rtf");
    }
    // The text after the header (from the first paragraph's formatting on).
    std::string Body() {
        std::string rtf = Write();
        size_t at = rtf.find("\\sectd");
        return at == std::string::npos ? rtf : rtf.substr(at);
    }
};

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
