// Positioned frames read, written and read again: they keep their text and
// leave the main text around them as it was.
#include "document/model/document.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "tests/interchange/rtf_writer/rtf_rewrite_fixture.h"

namespace {

// The texts of the document's positioned frames, in the order of the object list.
std::vector<std::vector<std::string>> FrameTexts(const Document* document) {
    std::vector<std::vector<std::string>> texts;
    for (int i = 0; i < document->objectCount; ++i) {
        const DocObject* object = document->objectList[i];
        if (object->kind != kObjectTextFrame ||
            (object->flags & (kObjectInline | kObjectHeaderFrame | kObjectFooterFrame)))
            continue;
        texts.push_back(FlowTexts(static_cast<const TextFrameObject*>(object)->flow));
    }
    return texts;
}

TEST_F(RtfRewriteTest, APositionedFrameBreaksNoSection) {
    const struct {
        const char* name;
        const char* body;
        std::vector<std::string> texts;
        std::vector<std::vector<std::string>> frames;
    } cases[] = {
        {"a frame between paragraphs",
         "Hello\\par\\pard\\absw1440\\phpg\\pvpg\\posx1000\\posy1000 Framed\\par\\pard After\\par",
         {"Hello", "After"},
         {{"Framed"}}},
        {"an empty frame and no other text", "\\pvpg", {""}, {{""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites(std::string("{\\rtf1 ") + c.body + "}", [&](Document* d) {
            EXPECT_EQ(FlowTexts(d->mainFlow), c.texts);
            EXPECT_EQ(FrameTexts(d), c.frames);
            EXPECT_EQ(d->sections.count, 1);
        });
    }
}

}  // namespace
