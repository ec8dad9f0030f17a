/*
 * Builds small document files byte by byte and checks how a folder scan lists, filters and sorts
 * them, along with the helpers that compare entries, shorten paths and match keywords. The folder
 * tests write files into a HostFolder, scan it into the shared DocumentManagerState and read the
 * entries back in list order. Filters are plain fields of that state, set before a scan, and the
 * list is cleared whenever a filter changes. The remaining tests call the helpers directly.
 */
#include "docfile/document_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"

namespace {

struct Summary {
    std::string title, subject, author, keywords, comment;
};

void Put16(std::string& bytes, uint32_t value) {
    // Low byte first, so 0x564D becomes the bytes 4D 56.
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8 & 0xFF);
}
void Put32(std::string& bytes, uint32_t value) {
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}
void PutField(std::string& bytes, const std::string& text, size_t size) {
    // One byte is kept back for the NUL, so the field takes exactly size bytes and always ends in
    // a NUL: "Anna" in 60 bytes is followed by 56 of them. A size of 0 would wrap around here and
    // is not allowed.
    std::string field = text.substr(0, size - 1);
    field.resize(size, '\0');
    bytes += field;
}

// A native document of a header, a directory and, when given, a summary chunk.
std::string NativeFile(const Summary* summary) {
    std::string bytes;
    Put32(bytes, 0xFF00564D);
    // The header takes 12 bytes, so the directory behind it starts at offset 12.
    Put16(bytes, 12);
    Put16(bytes, 14);
    Put16(bytes, 8);
    Put16(bytes, 3);
    Put32(bytes, 0x3141592D);
    Put16(bytes, 3);
    Put16(bytes, 8);
    // The number of directory entries below; each takes 8 bytes.
    Put16(bytes, 2);
    Put16(bytes, 13);  // an options chunk first
    Put16(bytes, 0);
    Put32(bytes, 0);
    // The second entry is written either way, to keep the count of 2 true; without a summary it
    // only bears another kind number.
    Put16(bytes, summary ? 23 : 24);
    Put16(bytes, 0);
    // The summary starts right behind this field: 34 bytes are written so far, and 34 + 4 = 38 is
    // its offset.
    Put32(bytes, static_cast<uint32_t>(bytes.size() + 4));
    if (summary) {
        PutField(bytes, summary->title, 60);
        PutField(bytes, summary->subject, 60);
        PutField(bytes, summary->author, 60);
        PutField(bytes, summary->keywords, 120);
        PutField(bytes, summary->comment, 256);
    }
    return bytes;
}

class DocumentList : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(OpenProgramResources(), 1);
        state_ = TheDocumentManagerState();
        ASSERT_NE(state_, nullptr);
    }
    void TearDown() override { FreeDocumentManagerState(); }
    std::string Pattern(const std::string& name) { return folder_.text(name); }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int i = 0; i < state_->count; ++i) names.push_back(state_->entries[i]->name);
        return names;
    }
    HostFolder folder_;
    DocumentManagerState* state_ = nullptr;
};

TEST_F(DocumentList, DocumentsWithAndWithoutSummaryAndOtherFilesAreListedAndFiltered) {
    const Summary report = {"Annual Report", "Finance", "Anna", "money, BUDGET", "First line\r\nsecond"};
    folder_.write("b-report.qwd", NativeFile(&report));
    folder_.write("a-plain.qwd", NativeFile(nullptr));
    folder_.write("c-notes.qwd", "just text, not a document");
    // 40 bytes keep the header and the directory but only 2 bytes of the summary at offset 38.
    // Such a file is left out of the list, while one that is no native document at all stays in
    // it.
    folder_.write("damaged.qwd", NativeFile(&report).substr(0, 40));
    folder_.write("other.txt", "x");
    EXPECT_EQ(ScanDocumentFolder(state_, Pattern("*.qwd").c_str(), 0), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a-plain.qwd", "b-report.qwd", "c-notes.qwd"}));
    const DocumentEntry* entry = state_->entries[1];
    EXPECT_STREQ(entry->title, "Annual Report");
    // CR and LF each turn into a space, hence the two blanks.
    EXPECT_STREQ(entry->comment, "First line  second");
    EXPECT_EQ(std::string(entry->folder), folder_.text("") + "\\");
    EXPECT_STREQ(state_->entries[2]->title, "-");
    EXPECT_STREQ(state_->entries[2]->author, "-");

    // A title filter drops the document without summary; the text file stays.
    ClearDocumentList(state_);
    std::strcpy(state_->filterTitle, "annual");
    ScanDocumentFolder(state_, Pattern("*.qwd").c_str(), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"b-report.qwd", "c-notes.qwd"}));
    // Two words, the second in other letters, match the keywords.
    ClearDocumentList(state_);
    state_->filterTitle[0] = 0;
    std::strcpy(state_->filterKeywords, "travel,budget");
    ScanDocumentFolder(state_, Pattern("*.qwd").c_str(), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"b-report.qwd", "c-notes.qwd"}));
    std::strcpy(state_->filterKeywords, "travel");
    // Without clearing, b-report.qwd from the scan before could stay in the list although the new
    // filter rejects it.
    ClearDocumentList(state_);
    ScanDocumentFolder(state_, Pattern("*.qwd").c_str(), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"c-notes.qwd"}));
}

TEST_F(DocumentList, SubfoldersAreSearchedAndASecondSearchListsNoFileTwice) {
    std::filesystem::create_directories(folder_.host("Sub/Deeper"));
    folder_.write("top.qwd", NativeFile(nullptr));
    folder_.write("Sub/inner.qwd", NativeFile(nullptr));
    folder_.write("Sub/Deeper/deep.qwd", NativeFile(nullptr));
    EXPECT_EQ(ScanDocumentFolder(state_, Pattern("*.qwd").c_str(), 1), 1);
    ASSERT_EQ(state_->count, 3);
    // The backslash sorts before every other character: the folder's own
    // file comes first, then its subfolders'.
    EXPECT_STREQ(state_->entries[0]->name, "top.qwd");
    EXPECT_STREQ(state_->entries[1]->name, "inner.qwd");
    EXPECT_STREQ(state_->entries[2]->name, "deep.qwd");
    ScanDocumentFolder(state_, Pattern("*.qwd").c_str(), 1);
    EXPECT_EQ(state_->count, 3);
    EXPECT_EQ(ScanDocumentFolder(state_, Pattern("*.none").c_str(), 1), 0);
}

TEST(DocumentEntries, SortingFollowsTheColumnChain) {
    DocumentEntry a = {}, b = {}, c = {};
    std::strcpy(a.folder, "\\d\\");
    std::strcpy(a.name, "z.qwd");
    std::strcpy(b.folder, "\\d\\");
    std::strcpy(b.name, "a.qwd");
    std::strcpy(c.folder, "\\d\\");
    std::strcpy(c.name, "m.qwd");
    for (DocumentEntry* e : {&a, &b, &c}) std::strcpy(e->title, "Same");
    std::strcpy(a.subject, "B");
    std::strcpy(b.subject, "B");
    // Only c differs in subject, so "A" puts it before a. Between a and b everything up to the
    // keywords is equal, and the path decides: z.qwd comes after a.qwd.
    std::strcpy(c.subject, "A");
    std::strcpy(a.keywords, "k1");
    std::strcpy(b.keywords, "k1");
    // Title equal: subject, then keywords, then the path.
    EXPECT_LT(CompareDocumentEntries(&c, &a, 1), 0);
    EXPECT_GT(CompareDocumentEntries(&a, &b, 1), 0);
    // Letter case counts.
    std::strcpy(c.title, "same");
    EXPECT_LT(CompareDocumentEntries(&a, &c, 1), 0);
    // The comment column goes on to the path.
    EXPECT_LT(CompareDocumentEntries(&b, &a, 4), 0);
    EXPECT_EQ(CompareDocumentEntries(&a, &a, 0), 0);
}

// Takes the place of a font's measure: each character is one unit wide, so the widths in the test
// below are counts of characters.
int32_t Characters(const char* text, void*) { return static_cast<int32_t>(std::strlen(text)); }

TEST(DocumentEntries, LongPathsLoseTheirFolderNamesBehindTheDots) {
    const struct {
        int width;
        const char* shown;
    } cases[] = {
        {40, "C:\\alpha\\beta\\gamma\\file.qwd"},
        {27, "C:\\...\\beta\\gamma\\file.qwd"},
        {24, "C:\\...\\gamma\\file.qwd"},
        {20, "C:\\...\\file.qwd"},
        {5, "C:\\...\\file.qwd"},
    };
    // The full path has 28 characters. At 27 alpha gives way to the dots and 26 remain; at 24 beta
    // goes too, leaving 21, and at 20 gamma, leaving 15. At 5 nothing more can go: drive and file
    // name stay even when they are too wide.
    for (const auto& c : cases) {
        char text[100] = "C:\\alpha\\beta\\gamma\\file.qwd";
        ShortenPathForColumn(text, c.width, Characters, nullptr);
        EXPECT_STREQ(text, c.shown) << c.width;
    }
    // Folder names no wider than the dots are passed over.
    char text[100] = "\\ab\\longer\\x\\file.qwd";
    // The path has 21 characters. Dots for "longer" save 3 and give 18, which just fits, so x is
    // never reached.
    ShortenPathForColumn(text, 18, Characters, nullptr);
    EXPECT_STREQ(text, "\\ab\\...\\x\\file.qwd");
}

TEST(DocumentEntries, KeywordFiltersMatchAnyWordOrTheWholeText) {
    EXPECT_EQ(MatchKeywords("money, BUDGET", "travel; budget"), 1);
    EXPECT_EQ(MatchKeywords("money, BUDGET", "travel"), 0);
    EXPECT_EQ(MatchKeywords("a b", "a b"), 1);
    // An empty filter matches nothing here, although a scan with an empty keyword filter still
    // lists b-report.qwd. A caller therefore cannot take 0 alone as a reason to drop a file.
    EXPECT_EQ(MatchKeywords("anything", ""), 0);
}

}  // namespace
