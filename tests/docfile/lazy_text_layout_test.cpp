// A main text left in its file after loading: the layout reads the rest as it
// reaches it, so that a complete layout (printing, saving) holds every
// paragraph and lays it out as before, while the first page reads little.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/memory/allocator.h"
#include "docfile/docfile_hooks.h"
#include "docfile/document_load.h"
#include "docfile/document_save.h"
#include "docfile/flow_blocks.h"
#include "docfile/native_format.h"
#include "document/formats/borders.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "layout/formatter/page_breaking.h"
#include "tests/support/document_ptr.h"
#include "tests/support/host_folder.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"

namespace {

std::vector<std::string> Texts(const Document* d) {
    std::vector<std::string> texts;
    for (const Paragraph* p = d->mainFlow->firstParagraph; p; p = p->next) texts.emplace_back(p->text, p->length);
    return texts;
}

// Every display row as "paragraph page top offset".
std::vector<std::string> Rows(const Document* d) {
    std::vector<std::string> rows;
    int ordinal = 0;
    for (const Paragraph* p = d->mainFlow->firstParagraph; p; p = p->next, ++ordinal) {
        for (int i = 0; i < p->lineCount; ++i) {
            const LineRecord& line = p->lines[i];
            if (!(line.flags & kLineRowStart)) continue;
            rows.push_back(std::to_string(ordinal) + " " + std::to_string(LinePage(line)) + " " +
                           std::to_string(line.rowTop) + " " + std::to_string(line.textOffset));
        }
    }
    return rows;
}

int InMemory(const Document* d) { return static_cast<int>(Texts(d).size()); }

class LazyMainText : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(OpenProgramResources(), 1); }
    void SetUp() override { ReserveEmergencyMemory(0); }
    void TearDown() override {
        if (loaded) FreeScreenFonts(loaded.get());
    }

    // Loads the file as opening it does: the main text stays in the file.
    void Load() {
        loaded.reset(CreateDocument(nullptr, 0));
        loaded->fontContext = LayoutDevice();
        ASSERT_NE(LoadDocument(loaded.get(), folder.text("doc.qwd").c_str(), kLoadNative, 0), 0);
        ASSERT_EQ(loaded->stillReading, 1);
        ASSERT_EQ(InMemory(loaded.get()), 2);
    }

    // Saves 400 short paragraphs, laid out over several pages, and loads them.
    void SaveAndLoadLongText(LayoutDocument& saved) {
        for (int i = 0; i < 400; ++i) saved.Add("Paragraph " + std::to_string(i));
        ASSERT_EQ(saved.Layout(), 1);
        ASSERT_GE(saved.PageCount(), 5);
        ASSERT_EQ(SaveDocument(saved.doc(), folder.text("doc.qwd").c_str()), 1);
        ASSERT_NO_FATAL_FAILURE(Load());
    }

    HostFolder folder;
    DocumentPtr loaded;
};

struct Case {
    const char* name;
    int paragraphs;
    int longParagraph;  // bytes of one paragraph that runs over pages, 0 none
    bool laidOutWhenSaved;
    bool boxed = false;  // all in one box of borders: only the last ends it
};

// A paragraph format whose paragraphs stand in one box with a line around.
int BoxedFormat(LayoutDocument& document) {
    BorderSet box = {};
    InitBorders(&box.between, 5);
    for (Border* side : {&box.top, &box.bottom, &box.left, &box.right}) side->kind = kBorderSingle;
    for (int16_t& distance : box.distances) distance = 60;
    InitShading(&box.shading);
    box.boxWidth = 2;
    const int borders = InternBorderSet(document.doc(), &box);
    return document.ParaFormatWith([borders](ParaFormat& format) { format.borders = static_cast<int16_t>(borders); });
}

TEST_F(LazyMainText, ACompleteLayoutReadsEveryParagraphAndLaysItOutAsBefore) {
    const Case cases[] = {
        {"short paragraphs, saved before any layout", 150, 0, false},
        {"short paragraphs, saved with their pages", 150, 0, true},
        {"a paragraph over several pages, saved with its pages", 12, 14000, true},
        {"three paragraphs", 3, 0, true},
        {"boxed paragraphs", 150, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutDocument saved;
        const int format = c.boxed ? BoxedFormat(saved) : 0;
        for (int i = 0; i < c.paragraphs; ++i) {
            std::string text = "Paragraph " + std::to_string(i) + " of the saved text.";
            if (i == c.paragraphs / 2 && c.longParagraph) {
                while (static_cast<int>(text.size()) < c.longParagraph) text += " More words of a long paragraph.";
            }
            saved.Add(text, format);
        }
        if (c.laidOutWhenSaved) {
            ASSERT_EQ(saved.Layout(), 1);
        }
        ASSERT_EQ(SaveDocument(saved.doc(), folder.text("doc.qwd").c_str()), 1);
        ASSERT_EQ(saved.Layout(), 1);
        if (c.paragraphs > 3) {
            ASSERT_GE(saved.PageCount(), 3);
        }

        ASSERT_NO_FATAL_FAILURE(Load());
        // What printing and saving do first: lay out whatever is queued.
        ASSERT_EQ(FormatQueuedFlows(loaded.get(), nullptr), 1);
        EXPECT_EQ(loaded->stillReading, 0);
        EXPECT_EQ(Texts(loaded.get()), Texts(saved.doc()));
        EXPECT_EQ(loaded->mainFlow->pageCount, saved.PageCount());
        EXPECT_EQ(Rows(loaded.get()), Rows(saved.doc()));
        FreeScreenFonts(loaded.get());
        loaded.reset();
    }
}

TEST_F(LazyMainText, TheFirstPageReadsOnlyItsOwnParagraphs) {
    LayoutDocument saved;
    ASSERT_NO_FATAL_FAILURE(SaveAndLoadLongText(saved));
    FormatUntilPage(loaded->mainFlow, nullptr, 1, 0);
    EXPECT_EQ(loaded->stillReading, 1);
    EXPECT_LT(InMemory(loaded.get()), 400 / 3) << "the text past the first page stays in the file";
    ASSERT_EQ(FormatFlowCompletely(loaded->mainFlow, nullptr), 1);
    EXPECT_EQ(Texts(loaded.get()), Texts(saved.doc()));
}

TEST_F(LazyMainText, ALoadBetweenTheReadsLeavesTheRestReadAsItsOwnFileSays) {
    LayoutDocument saved;
    ASSERT_NO_FATAL_FAILURE(SaveAndLoadLongText(saved));
    // Another file whose directory names the first version (and more entries
    // than it holds) is opened meanwhile, and fails.
    std::string other = folder.read("doc.qwd");
    const size_t directory = static_cast<uint8_t>(other[4]) | static_cast<uint8_t>(other[5]) << 8;
    ASSERT_EQ(directory, static_cast<size_t>(kFileHeaderSize));
    other[directory + 4] = 1;
    other[directory + 5] = 0;
    other[directory + 8] = other[directory + 9] = '\xFF';
    folder.write("other.qwd", other);
    DocumentPtr failed(CreateDocument(nullptr, 0));
    EXPECT_EQ(LoadDocument(failed.get(), folder.text("other.qwd").c_str(), kLoadNative, 0), 0);
    ASSERT_EQ(ReadRemainingParagraphs(loaded.get()), 1);
    EXPECT_EQ(Texts(loaded.get()), Texts(saved.doc()));
}

// Without the file layer's reader (the formatter on its own, or before
// start-up) the layout cannot read the rest: the text counts as not read
// back whole, and a save over its file is refused instead of cutting it short.
TEST_F(LazyMainText, WithoutTheReaderTheFileIsNotSavedOverWithTheTextCutShort) {
    LayoutDocument saved;
    ASSERT_NO_FATAL_FAILURE(SaveAndLoadLongText(saved));
    SetLazyTextHooks({});
    struct Restore {
        ~Restore() { RegisterDocfileHooks(); }
    } restore;
    ASSERT_EQ(FormatQueuedFlows(loaded.get(), nullptr), 1);
    EXPECT_EQ(loaded->stillReading, 0);
    ASSERT_LT(InMemory(loaded.get()), 400);
    EXPECT_EQ(ReadRemainingParagraphs(loaded.get()), 0);
    EXPECT_EQ(SaveDocument(loaded.get(), folder.text("doc.qwd").c_str()), 0);
    FreeScreenFonts(loaded.get());
    loaded.reset();

    RegisterDocfileHooks();
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_EQ(ReadRemainingParagraphs(loaded.get()), 1);
    EXPECT_EQ(Texts(loaded.get()), Texts(saved.doc())) << "the file still holds the whole text";
}

// A list of paragraph positions that ends before the file's paragraph count
// ends the reading there: the text counts as not read back whole, and a save
// over its file is refused instead of cutting it short.
TEST_F(LazyMainText, APositionListEndingEarlyKeepsTheFileFromBeingSavedOver) {
    LayoutDocument saved;
    ASSERT_NO_FATAL_FAILURE(SaveAndLoadLongText(saved));
    uint32_t* const positions = loaded->offsetBlocks[0];
    loaded->offsetBlocks[0] = nullptr;
    ASSERT_EQ(FormatFlowCompletely(loaded->mainFlow, nullptr), 1);
    loaded->offsetBlocks[0] = positions;
    EXPECT_EQ(loaded->stillReading, 0);
    EXPECT_EQ(ReadRemainingParagraphs(loaded.get()), 0);
    EXPECT_EQ(SaveDocument(loaded.get(), folder.text("doc.qwd").c_str()), 0);
    FreeScreenFonts(loaded.get());
    loaded.reset();

    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_EQ(ReadRemainingParagraphs(loaded.get()), 1);
    EXPECT_EQ(Texts(loaded.get()), Texts(saved.doc())) << "the file still holds the whole text";
}

}  // namespace
