/*
 * Saves documents to the native format, loads them into new documents and compares the two,
 * sometimes after changing formats, undo steps, spelling marks or passwords first. Most tests go
 * through the fixture's RoundTrip, which saves, loads and then reads the rest of the text, so the
 * comparison covers every paragraph. Where the stored form itself matters, ParseDirectory or a
 * plain search looks at the raw bytes, so an error that saving and loading share does not cancel
 * itself out. Saving also changes the document in memory, such as its free formats and its cipher
 * word, and several tests check that side as well.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "docfile/document_load.h"
#include "docfile/document_save.h"
#include "docfile/flow_blocks.h"
#include "docfile/native_format.h"
#include "docfile/password.h"
#include "document/formats/char_formats.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/table_records.h"
#include "document/objects/text_frames.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_records.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"
#include "tests/support/cell_tables.h"
#include "tests/support/frame_chain_table.h"
#include "tests/support/host_folder.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/rtf_read.h"
#include "tests/support/sample_documents.h"
#include "tests/support/test_flow.h"

namespace {

// The file carries a minor version in its header and another in its directory; both are kept
// because a save has to write them alike.
struct Directory {
    uint16_t major = 0, minor = 0, headerMinor = 0;
    std::vector<ChunkEntry> entries;
    // Returns the first entry of that type, or null when there is none. The pointer leads into
    // entries, so it lasts only as long as this Directory does.
    const ChunkEntry* Find(uint16_t type) const {
        for (const ChunkEntry& e : entries)
            if (e.type == type) return &e;
        return nullptr;
    }
};

// Walks the raw bytes without the loader. The word at byte 4 of the file gives the directory's
// position; from there the version is at 4 and 6, the entry count at 8 and the entries at 10, each
// of 8 bytes: type, aux, offset. Entry 2, for example, starts 26 bytes into the directory. Offsets
// are followed as they stand, so the file must be one that was saved whole.
Directory ParseDirectory(const std::string& file) {
    Directory d;
    auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
    d.headerMinor = GetU16LE(bytes + 8);
    const uint8_t* head = bytes + GetU16LE(bytes + 4);
    d.major = GetU16LE(head + 4);
    d.minor = GetU16LE(head + 6);
    for (int i = 0; i < GetU16LE(head + 8); ++i) {
        const uint8_t* e = head + 10 + 8 * i;
        d.entries.push_back({GetU16LE(e), GetU16LE(e + 2), GetU32LE(e + 4)});
    }
    return d;
}

class NativeFileTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes the framework skip the test body, so no test runs without the
    // program's resources.
    void SetUp() override {
        ASSERT_EQ(OpenProgramResources(), 1);
        ReserveEmergencyMemory(0);
    }

    // Saves and loads back into a new document.
    DocumentPtr RoundTrip(Document* document, const std::string& name = "doc.qwd",
                          int (*save)(Document*, const char*) = SaveDocument) {
        // A function that returns a value cannot use the fatal ASSERT macros, so a failed step is
        // reported and the document is still returned; callers then see further failures that
        // follow from the first one.
        EXPECT_EQ(save(document, folder.text(name).c_str()), 1);
        DocumentPtr loaded = MakeEmptyDocument();
        EXPECT_NE(LoadDocument(loaded.get(), folder.text(name).c_str(), kLoadNative, 0), 0);
        // Loading may leave text to be read on demand; without this call a comparison could meet a
        // document that is only partly there.
        EXPECT_EQ(ReadRemainingParagraphs(loaded.get()), 1);
        return loaded;
    }

    HostFolder folder;
};

TEST_F(NativeFileTest, EveryKindOfContentReadsBackFieldByField) {
    for (bool passwords : {false, true}) {
        SampleOptions options;
        options.passwords = passwords;
        DocumentPtr original = MakeSampleDocument(options);
        // Only a write password: a template load then needs no prompt.
        if (passwords) SetPasswordState(&original->password, "", nullptr);
        // RoundTrip always loads with kLoadNative, so the protected case, which needs a template
        // load, does its own save and load.
        DocumentPtr loaded = MakeEmptyDocument();
        ASSERT_EQ(SaveDocument(original.get(), folder.text("full.qwd").c_str()), 1);
        // A template load grants full access without asking for the write password.
        ASSERT_NE(
            LoadDocument(loaded.get(), folder.text("full.qwd").c_str(), passwords ? kLoadTemplate : kLoadNative, 0), 0)
            << "passwords " << passwords;
        ASSERT_EQ(ReadRemainingParagraphs(loaded.get()), 1);
        if (passwords) {
            // A template carries the time it was loaded as its creation time.
            EXPECT_GT(loaded->created, original->created);
            // The one expected difference is levelled out here, so that the comparison below can
            // demand that nothing else differs.
            loaded->created = original->created;
        }
        EXPECT_EQ(CompareDocuments(original.get(), loaded.get()), "") << "passwords " << passwords;
    }
}

// A table standing in a cell's text between paragraphs reads back in its place, anchored in that text.
TEST_F(NativeFileTest, ATableInACellsTextReadsBackInItsPlace) {
    // In the expected text, square brackets enclose a row, a bar parts its cells, a slash parts
    // paragraphs and braces enclose a nested table.
    RtfReadResult read = ReadRtfText(folder, kTextAroundNestedTableRtf);
    ASSERT_EQ(read.result, 1);
    DocumentPtr loaded = RoundTrip(read.document.get());
    const Table* outer = AnchoredTable(loaded.get(), loaded->mainFlow->firstParagraph);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(CellTexts(loaded.get(), outer), "[before/{[n|m]}/after|x]");
    const TextFlow* host = outer->rows[0].firstCell[0].flow;
    // The host cell holds three paragraphs: "before" is 0, the one anchoring the nested table is 1
    // and "after" is 2.
    const Paragraph* anchor = FlowParagraphs(host)[1];
    const DocObject* object = ReadObjectAnchor(loaded.get(), anchor->text, anchor->length);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->anchorFlow, host);
    EXPECT_EQ(object->anchorParagraph, anchor);
    const Table* nested = static_cast<const TableObject*>(object)->table;
    // Multiplying first matters in integer arithmetic: 1000 * 1200 / 1440 gives 833, whereas 1200
    // / 1440 taken first would give 0.
    EXPECT_EQ(nested->rows[0].firstCell[1].width, 1000 * 1200 / 1440);
}

// A table standing in the text of two linked frames, its row going on from
// the first into the second: the chain and the table read back, and as the
// split of rows over frames is not stored, the idle layout splits the row
// again as before.
TEST_F(NativeFileTest, ATableInLinkedFramesReadsBackAndItsRowSplitsAgain) {
    LayoutDocument d;
    DocumentView view = MakeView(d.doc(), d.doc()->mainFlow);
    FrameChainTable chain{};
    ASSERT_EQ(MakeFrameChainTable(d.doc(), &view, 2, 20, &chain), 1);
    const TableRow& row = chain.table->rows[0];
    // The row must be split before the save, or the comparisons at the end would prove nothing
    // about splitting it again.
    ASSERT_EQ(row.continuedParts, 1);
    DocumentPtr loaded = RoundTrip(d.doc());
    Document* doc = loaded.get();
    // The loaded document has objects of its own, so the table is looked up by kind; were there
    // several, the last in the list would be taken.
    const Table* table = nullptr;
    for (int i = 0; i < doc->objectCount; ++i)
        if (doc->objectList[i]->kind == kObjectTable) table = static_cast<TableObject*>(doc->objectList[i])->table;
    ASSERT_NE(table, nullptr);
    const TextFlow* text = static_cast<TableObject*>(table->owner)->anchorFlow;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->pageCount, 2) << "one text through both frames";
    // The formatter runs on the loaded document with the source's font context, so both are
    // measured on the same footing and the heights can be compared exactly.
    doc->fontContext = d.doc()->fontContext;
    DocumentView loadedView = MakeView(doc, doc->mainFlow);
    // Only after this run can the row have a second part again. The row it is compared with still
    // belongs to the source document, which must therefore outlive these checks.
    ASSERT_EQ(FormatQueuedFlows(doc, &loadedView), 1);
    EXPECT_EQ(table->rows[0].continuedParts, 1);
    EXPECT_EQ(table->rows[0].continuedHeight, row.continuedHeight);
    EXPECT_EQ(table->rows[0].height, row.height);
    FreeScreenFonts(doc);
}

// Goes through the older form twice: a plain sample is compared in memory and in its directory,
// then a protected one is searched for what must not, or must, stand in its bytes.
TEST_F(NativeFileTest, TheOlderMinorVersionReadsBackWithoutWhatItCannotHold) {
    DocumentPtr original = MakeSampleDocument(SampleOptions{});
    DocumentPtr loaded = RoundTrip(original.get(), "doc.qwd", SaveDocumentCompatible);
    EXPECT_EQ(CompareDocuments(original.get(), loaded.get(), true), "");
    // Character formats lose only their language and the high byte of their mixed bits.
    ASSERT_EQ(original->charFormats.count, loaded->charFormats.count);
    // The expected record is the original with just the lost parts cleared, so a change in any
    // other field still shows. Mixed bits of 0x1FF, for example, are expected back as 0xFF.
    for (int i = 0; i < loaded->charFormats.count; ++i) {
        CharFormat expected = original->charFormats.records[i];
        expected.language = 0;
        expected.mixed &= 0xFF;
        EXPECT_EQ(std::memcmp(&expected, &loaded->charFormats.records[i], sizeof expected), 0) << i;
    }
    Directory directory = ParseDirectory(folder.read("doc.qwd"));
    EXPECT_EQ(directory.headerMinor, 3);
    EXPECT_EQ(directory.minor, 3);
    const ChunkEntry* formats = directory.Find(kChunkCharFormats);
    const ChunkEntry* next = directory.Find(kChunkFonts);
    ASSERT_TRUE(formats && next);
    // The chunk's size is taken as the distance to the next chunk, which holds because the fonts
    // directly follow the character formats. The aux word is the record count, so 10 formats must
    // take 210 bytes.
    EXPECT_EQ(next->offset - formats->offset, 21u * formats->aux) << "21-byte records";
    // Passwords are not stored in the older form, and the text is not enciphered.
    SampleOptions protectedText;
    protectedText.passwords = true;
    DocumentPtr secret = MakeSampleDocument(protectedText);
    ASSERT_EQ(SaveDocumentCompatible(secret.get(), folder.text("old.qwd").c_str()), 1);
    std::string file = folder.read("old.qwd");
    Directory oldDirectory = ParseDirectory(file);
    const ChunkEntry* record = oldDirectory.Find(kChunkPassword);
    ASSERT_TRUE(record);
    // The directory still lists a password record, but all its 44 bytes are zero.
    EXPECT_EQ(file.substr(record->offset, 44), std::string(44, '\0'));
    EXPECT_NE(file.find("Paragraph "), std::string::npos);
}

// Without a summary or data source there are 33 entries. A summary adds one. A data source also
// adds one on balance, since two chunks, its own and its record, replace the single entry saying
// that there is none: 33 - 1 + 2 = 34.
TEST_F(NativeFileTest, TheDirectoryHasItsEntriesInItsOrder) {
    struct Case {
        bool summary, dataSource;
        size_t entries;
    } cases[] = {{false, false, 33}, {true, false, 34}, {false, true, 34}, {true, true, 35}};
    for (const Case& c : cases) {
        DocumentPtr document = MakeSampleDocument(SampleOptions{});
        if (!c.summary) document->summary = nullptr;
        // An empty path is what makes the save treat the document as having no data source.
        if (!c.dataSource) document->databasePath[0] = 0;
        ASSERT_EQ(SaveDocument(document.get(), folder.text("dir.qwd").c_str()), 1);
        std::string file = folder.read("dir.qwd");
        Directory directory = ParseDirectory(file);
        EXPECT_EQ(directory.entries.size(), c.entries);
        EXPECT_EQ(directory.major, 3);
        EXPECT_EQ(directory.minor, 8);
        ASSERT_FALSE(directory.entries.empty());
        EXPECT_EQ(directory.entries[0].type, kChunkCodePage);
        EXPECT_EQ(directory.entries[0].aux, 2);
        const ChunkEntry* end = directory.Find(kChunkEnd);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->offset, file.size());
        // The end entry points just past the last byte, and its 16-bit aux repeats the low word of
        // that size: a file of 70000 bytes gives 70000 - 65536 = 4464.
        EXPECT_EQ(end->aux, file.size() & 0xFFFF);
        EXPECT_EQ(directory.Find(kChunkSummary) != nullptr, c.summary);
        EXPECT_EQ(directory.Find(kChunkDataSource) != nullptr, c.dataSource);
        EXPECT_EQ(directory.Find(kChunkDataSourceRecord) != nullptr, c.dataSource);
        EXPECT_EQ(directory.Find(kChunkNoDataSource) != nullptr, !c.dataSource);
        if (c.summary && c.dataSource) {
            // These positions hold only when both are present: they are then the last two of the
            // 35 entries.
            EXPECT_EQ(directory.entries[33].type, kChunkSummary);
            EXPECT_EQ(directory.entries[34].type, kChunkDataSource);
        }
    }
}

// A free slot keeps its place in the table, so the indexes of later formats do not shift; it is
// marked by the negated size, here 999 turned into -999.
TEST_F(NativeFileTest, AFormatOnlyDeletedTextUsedBecomesAFreeSlot) {
    DocumentPtr document = MakeSampleDocument(SampleOptions{});
    int unused = -1;  // the sample's format that no text refers to
    for (int i = 0; i < document->charFormats.count; ++i)
        if (document->charFormats.records[i].size == 999) unused = i;
    ASSERT_GT(unused, 0);
    DocumentPtr loaded = RoundTrip(document.get());
    // The save marks the slot in the original document too, not just in what it writes.
    EXPECT_EQ(document->charFormats.records[unused].size, -999) << "free in memory";
    EXPECT_EQ(loaded->charFormats.records[unused].size, -999) << "free in the file";
    EXPECT_NE(loaded->fonts.records[3].family & kFontFree, 0) << "a font no format uses";
    EXPECT_EQ(loaded->fonts.records[1].family & kFontFree, 0);
    // A copy of format 0 that differs from it only in size, so it needs a slot of its own; getting
    // the freed index back shows that the table did not have to grow for it.
    CharFormat fresh = loaded->charFormats.records[0];
    fresh.size = 321;
    EXPECT_EQ(InternCharFormat(loaded.get(), &fresh, -1), unused) << "the free slot is taken again";
}

// Memory and file part ways here: while the document has an undo step the format stays as it is in
// memory, though the file already has it as free, because undo steps are not there after loading.
TEST_F(NativeFileTest, AFormatAnUndoStepMayStillNeedStaysInUseInMemory) {
    DocumentPtr document = MakeSampleDocument(SampleOptions{});
    int unused = -1;
    for (int i = 0; i < document->charFormats.count; ++i)
        if (document->charFormats.records[i].size == 999) unused = i;
    ASSERT_GT(unused, 0);
    auto* record = static_cast<UndoRecord*>(MemAlloc(sizeof(ParagraphSnapshotRecord)));
    // The record is tied to the document by this pointer, which is also how ClearDocumentUndo can
    // tell whose steps to drop.
    record->document = document.get();
    ASSERT_EQ(CommitUndo(1, record, 1), 1);
    DocumentPtr loaded = RoundTrip(document.get());
    EXPECT_EQ(document->charFormats.records[unused].size, 999) << "still used in memory";
    EXPECT_EQ(loaded->charFormats.records[unused].size, -999) << "free in the file";
    ClearDocumentUndo(document.get());
    DocumentPtr again = RoundTrip(document.get(), "again.qwd");
    EXPECT_EQ(document->charFormats.records[unused].size, -999) << "freed once no undo step is left";
}

// Removing the mark shortens the text, so the stored lines have to shrink or move with it. Suppose
// the mark stands at 10: the lines then read back at 0, 6 and 12, the first two 6 characters long,
// whatever the length of the mark.
TEST_F(NativeFileTest, SpellingMarksAreNotStoredAndLinesStillPointAtTheirText) {
    SampleOptions options;
    options.spellingMarks = true;
    options.objects = false;
    DocumentPtr document = MakeSampleDocument(options);
    Paragraph* marked = document->mainFlow->firstParagraph;
    // Lines before, around and after the mark.
    marked->lines = static_cast<LineRecord*>(PoolRealloc(marked->lines, 3 * sizeof(LineRecord)));
    marked->lineCount = 3;
    // A field begins with the byte 3, so the first one found is where the mark starts.
    const uint16_t mark = static_cast<uint16_t>(std::string(marked->text, marked->length).find('\x03'));
    const uint16_t markLength = 2 + kFieldOverhead;
    // The first line ends 4 characters before the mark, the second takes in the whole mark and 2
    // characters after it, and the third has the rest. The sample text must leave that much room
    // on both sides.
    const uint16_t cuts[4] = {0, static_cast<uint16_t>(mark - 4), static_cast<uint16_t>(mark + markLength + 2),
                              marked->length};
    for (int i = 0; i < 3; ++i) {
        // Copying the first line gives the new ones valid values in the fields that are not set
        // here; offset and length are then replaced for each.
        marked->lines[i] = marked->lines[0];
        marked->lines[i].textOffset = cuts[i];
        marked->lines[i].textLength = static_cast<uint16_t>(cuts[i + 1] - cuts[i]);
    }
    // Taken before the save, so that the expected text does not depend on what saving does to the
    // paragraph.
    const std::string before(marked->text, marked->length);
    DocumentPtr loaded = RoundTrip(document.get());
    Paragraph* read = loaded->mainFlow->firstParagraph;
    EXPECT_EQ(std::string(read->text, read->length), before.substr(0, mark) + before.substr(mark + markLength));
    ASSERT_EQ(read->lineCount, 3);
    const uint16_t expected[3][2] = {
        {0, cuts[1]},
        {cuts[1], static_cast<uint16_t>(cuts[2] - cuts[1] - markLength)},
        {static_cast<uint16_t>(cuts[2] - markLength), static_cast<uint16_t>(cuts[3] - cuts[2])}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read->lines[i].textOffset, expected[i][0]) << i;
        EXPECT_EQ(read->lines[i].textLength, expected[i][1]) << i;
    }
}

TEST_F(NativeFileTest, ProtectedTextIsEncipheredInTheFile) {
    SampleOptions options;
    options.passwords = true;
    DocumentPtr document = MakeSampleDocument(options);
    ASSERT_EQ(SaveDocument(document.get(), folder.text("secret.qwd").c_str()), 1);
    std::string file = folder.read("secret.qwd");
    // An unprotected file does contain this word in clear, as the test of the older version shows,
    // so its absence here means that the text was enciphered.
    EXPECT_EQ(file.find("Paragraph"), std::string::npos);
    EXPECT_EQ(file.find("reader"), std::string::npos);
    EXPECT_EQ(file.find("writer"), std::string::npos);
}

// The text is enciphered exactly when the record says the file is protected,
// whatever cipher word the document carried: either mismatch would make the
// file unreadable.
TEST_F(NativeFileTest, TheTextCipherFollowsThePasswordsWhateverTheCipherWordSaid) {
    // The first two cases set password and cipher word against each other, one each way; in the
    // third they agree.
    struct Case {
        const char* writePassword;
        uint32_t cipherWord;
    } cases[] = {{"Write", 0}, {"", kCipherProtected}, {"Write", kCipherProtected}};
    for (const Case& c : cases) {
        DocumentPtr document = MakeSampleDocument(SampleOptions{});
        SetPasswordState(&document->password, "", c.writePassword);
        document->fileSettings.cipherWord = c.cipherWord;
        ASSERT_EQ(SaveDocument(document.get(), folder.text("cipher.qwd").c_str()), 1);
        const bool protectedFile = c.writePassword[0] != 0;
        EXPECT_EQ(folder.read("cipher.qwd").find("Paragraph") == std::string::npos, protectedFile) << c.cipherWord;
        // The save also puts the word in memory right, so the document and its file agree
        // afterwards.
        EXPECT_EQ(document->fileSettings.cipherWord, protectedFile ? kCipherProtected : 0u);
        // A template load needs no write password.
        DocumentPtr loaded = MakeEmptyDocument();
        ASSERT_NE(LoadDocument(loaded.get(), folder.text("cipher.qwd").c_str(), kLoadTemplate, 0), 0) << c.cipherWord;
        ASSERT_EQ(ReadRemainingParagraphs(loaded.get()), 1);
        loaded->created = document->created;  // a template takes the time it was loaded
        EXPECT_EQ(CompareDocuments(document.get(), loaded.get()), "") << c.cipherWord;
    }
}

}  // namespace

TEST_F(NativeFileTest, FieldDataIsCheckedWhenItIsRead) {
    // Wraps the data in 8 bytes: the byte 3, the size in two bytes with the low one first, the
    // kind, then after the data 0xFF, the size again and a closing 3. Data of 494 bytes (0x1EE)
    // gives the size bytes 0xEE and 0x01 and a field of 502 bytes.
    auto field = [](uint8_t kind, const std::string& data) {
        const auto size = static_cast<char>(data.size() & 0xFF), high = static_cast<char>(data.size() >> 8);
        return std::string{'\x03', size, high, static_cast<char>(kind)} + data +
               std::string{'\xFF', size, high, '\x03'};
    };
    std::string formula(494, 'x');
    // The explicit length of 4 keeps the zero byte in the string; from the bare literal only "1+2"
    // would be taken. Everything else stays 'x', so the areas behind it have no end of their own.
    formula.replace(34, 4, std::string("1+2\0", 4));
    std::string date(81, '\0');
    date[0] = static_cast<char>(200);  // the result beyond the field
    date[2] = 40;
    const std::string text = "a" + field(8, formula) + "b" + field(2, date) + "c";
    DocumentPtr document = MakeEmptyDocument();
    Paragraph* p = document->mainFlow->firstParagraph;
    // The length is set before the copy so that the paragraph's text has room for all of it.
    SetParagraphTextLength(p, static_cast<uint16_t>(text.size()));
    std::memcpy(p->text, text.data(), text.size());
    DocumentPtr loaded = RoundTrip(document.get());
    const Paragraph* read = loaded->mainFlow->firstParagraph;
    // Checking must mend fields in place: the positions used below are counted from the original
    // layout and would be wrong if any byte were added or dropped.
    ASSERT_EQ(read->length, text.size());
    const char* formulaCode = read->text + 1;
    EXPECT_EQ(FieldKind(formulaCode), 8);
    EXPECT_STREQ(FieldData(formulaCode) + 34, "1+2");
    // The text areas that ran on to the end of the field end inside it.
    EXPECT_EQ(FieldData(formulaCode)[34 + 255], 0);
    // The areas lie end to end: 34 to 289, 290 to 391 and 392 to 493, the last closing the 494
    // bytes of data. Their final bytes went in as 'x', so a zero there was set on the way through
    // the file.
    EXPECT_EQ(FieldData(formulaCode)[290 + 101], 0);
    EXPECT_EQ(FieldData(formulaCode)[392 + 101], 0);
    // A field whose layout points outside it is kept but never evaluated.
    EXPECT_EQ(FieldKind(read->text + 1 + 494 + 8 + 1), 3);
}
