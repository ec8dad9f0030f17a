/*
 * Saves documents, loads them back and checks that what hangs on the pages, above all pictures,
 * comes through whole. Most tests change an object of the sample document, save it as doc.qwd in
 * the fixture's folder, load that file again and compare whole documents or single fields. A save
 * also changes the document in memory, since an embedded picture then reads its data from the file
 * just written, and several tests rest on that. Where the loader may ask the user something, the
 * answering keys are queued before the load, because the question is put and answered inside that
 * call. The derived fixtures add a frame window for these dialogs and pictures that are linked,
 * missing or outside the document's folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/memory/allocator.h"
#include "dialogs/dialog_templates.h"
#include "dialogs/dialog_window.h"
#include "dialogs/message_boxes.h"
#include "docfile/document_load.h"
#include "docfile/document_save.h"
#include "docfile/flow_blocks.h"
#include "docfile/object_record_parts.h"
#include "docfile/picture_records.h"
#include "document/formats/borders.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "editing/clipboard/clipboard_objects.h"
#include "layout/painter/display_options.h"
#include "objects/dialogs/objects_dialogs_hooks.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/form_field_object.h"
#include "objects/model/object_placement.h"
#include "objects/model/shape_objects.h"
#include "pictures/pictures.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "tables/model/table.h"
#include "tests/support/dialog_host.h"
#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"
#include "tests/support/sample_documents.h"
#include "tests/support/temp_folder.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// Declared ahead because SaveSampleWithBitmap in the fixture calls it before its body appears.
std::string EmbedBitmap(PictureObject* picture, const HostFolder& folder);

class ObjectRecordsTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps gtest from running the test body, so no test starts without
    // the program's resources.
    void SetUp() override {
        ASSERT_EQ(OpenProgramResources(), 1);
        ReserveEmergencyMemory(0);
    }
    // Gives null when the loader refuses the file or the user cancels, which some tests expect.
    // Otherwise the rest of the text is read as well, so that callers compare a complete document.
    // That second check is not fatal: the document is still returned if it fails.
    DocumentPtr Load(const std::string& name) {
        DocumentPtr loaded = MakeEmptyDocument();
        loaded->fileSettings.sourceFormat = 0;
        if (!LoadDocument(loaded.get(), folder.text(name).c_str(), kLoadNative, 0)) return nullptr;
        EXPECT_EQ(ReadRemainingParagraphs(loaded.get()), 1);
        return loaded;
    }
    // The objects of the sample's second page, in chain order.
    template <typename Kind>
    static Kind* OnSecondPage(Document* d, ObjectKind kind, int which = 0) {
        // The count goes down only at objects of the wanted kind, because && stops before which--
        // for the others. With which = 1 the first picture compares 1 with 0 and leaves 0, and the
        // second one matches. Kind must be the type that belongs to the kind asked for, as the
        // cast is unchecked.
        for (DocObject* o = d->pages[1].objects; o; o = o->next)
            if (o->kind == kind && which-- == 0) return static_cast<Kind*>(o);
        return nullptr;
    }
    // The sample's embedded picture made a bitmap, saved as doc.qwd; the bitmap's bytes.
    std::string SaveSampleWithBitmap(Document* sample) {
        auto* picture = OnSecondPage<PictureObject>(sample, kObjectPicture);
        EXPECT_NE(picture, nullptr);
        if (!picture) return "";
        // The bitmap goes in before the save, so that doc.qwd carries it; callers compare the
        // returned bytes with what a copied picture reads later.
        const std::string bitmap = EmbedBitmap(picture, folder);
        EXPECT_EQ(SaveDocument(sample, folder.text("doc.qwd").c_str()), 1);
        return bitmap;
    }
    // A copy of the loaded picture inside its document (as undo steps keep
    // them), which reads the same place of the document file.
    PictureObject* CopyInside(Document* loaded) {
        auto* picture = OnSecondPage<PictureObject>(loaded, kObjectPicture);
        // The source and the target are the same document here, which lets the copy go on reading
        // doc.qwd. Between two different documents the same call gives the copy a temporary file.
        // A missing picture ends as a null copy and fails the check below.
        auto* copy =
            picture ? static_cast<PictureObject*>(CopyObjectBetweenDocuments(loaded, loaded, picture, 1)) : nullptr;
        EXPECT_TRUE(copy && std::string(copy->picture.path) == folder.text("doc.qwd"));
        return copy;
    }
    // The bytes of the temporary file a picture reads.
    static std::string TempFileBytes(const IsolatedTempFolder& temp, const PictureObject* picture) {
        // The stored path is in the program's notation, so only the name after the last backslash
        // is taken and looked up in the host's temporary folder. Without a backslash, npos + 1
        // wraps to 0 and the whole path counts as the name.
        const std::string path = picture->picture.path;
        return HostFolder::ReadHost(temp.host() + "/" + path.substr(path.rfind('\\') + 1));
    }
    // Holds the files of one test. text() gives a path in the notation the program reads, with
    // backslashes, and host() gives the same place for the standard library's file calls.
    HostFolder folder;
};

TEST_F(ObjectRecordsTest, EmbeddedPicturesKeepTheirDataThroughSavesOverTheirOwnFile) {
    DocumentPtr sample = MakeSampleDocument();
    ASSERT_EQ(SaveDocument(sample.get(), folder.text("doc.qwd").c_str()), 1);
    auto* saved = OnSecondPage<PictureObject>(sample.get(), kObjectPicture);
    ASSERT_NE(saved, nullptr);
    // After the save the picture reads its data from the saved document.
    EXPECT_EQ(std::string(saved->picture.path), folder.text("doc.qwd"));

    // The second round loads the file that the first round's loaded document wrote over its own
    // source, so data lost or shifted by such a save shows up there at the latest.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        DocumentPtr loaded = Load("doc.qwd");
        ASSERT_NE(loaded, nullptr);
        auto* picture = OnSecondPage<PictureObject>(loaded.get(), kObjectPicture);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->picture.pixelWidth, 1) << "the bitmap is read inside the document file";
        EXPECT_EQ(picture->picture.pixelHeight, 1);
        EXPECT_EQ(std::string(picture->picture.path), folder.text("doc.qwd"));
        // Saved over the file it reads from: the data is copied before the file is replaced.
        ASSERT_EQ(SaveDocument(loaded.get(), folder.text("doc.qwd").c_str()), 1);
        // An empty string means that no difference was found; otherwise gtest prints the text it
        // got.
        EXPECT_EQ(CompareDocuments(sample.get(), loaded.get()), "");
    }
}

TEST_F(ObjectRecordsTest, ACellOfAnUnknownKindFailsTheLoadWithItsOwnMessage) {
    // The temporary sample lives until the end of the full statement, long enough for the save,
    // and is closed before the file is read.
    ASSERT_EQ(SaveDocument(MakeSampleDocument().get(), folder.text("doc.qwd").c_str()), 1);
    std::string file = folder.read("doc.qwd");
    // The sample's empty cell: x 3000, width 1000, height 303; its flag word lies 4 bytes before.
    const std::string cell("\xB8\x0B\xE8\x03\x2F\x01", 6);
    const size_t at = file.find(cell);
    ASSERT_NE(at, std::string::npos);
    // Changes the low byte of the flag word only; 3 is the kind the loader does not know.
    file[at - 4] = 3;
    folder.write("bad.qwd", file);
    const int boxes = LastMessageBox()->count;
    EXPECT_EQ(Load("bad.qwd"), nullptr);
    EXPECT_EQ(LastMessageBox()->count, boxes + 1) << "one message, not a second general one";
}

TEST_F(ObjectRecordsTest, ALinkedPictureMissingWhereNamedIsFoundBesideTheDocument) {
    DocumentPtr sample = MakeSampleDocument();
    auto* linked = OnSecondPage<PictureObject>(sample.get(), kObjectPicture, 1);
    ASSERT_NE(linked, nullptr);
    ASSERT_FALSE(linked->flags & kPictureEmbedded);
    std::filesystem::create_directory(folder.host("pictures"));
    // The smallest 24-bit bitmap: 14 bytes of file header, 40 of info header and one row. One
    // pixel takes 3 bytes and a row is padded to a multiple of 4, so 54 + 4 = 58 bytes, which is
    // the 0x3A written as the file size.
    std::string bitmap(58, '\0');
    bitmap.replace(0, 3, "BM\x3A");
    // The low bytes of the header fields: pixel data at 54, an info header of 40 bytes, width 1,
    // height 1, one plane and 24 bits per pixel. The higher bytes stay zero.
    bitmap[10] = 54, bitmap[14] = 40, bitmap[18] = 1, bitmap[22] = 1, bitmap[26] = 1, bitmap[28] = 24;
    folder.write("pictures/p.bmp", bitmap);
    SetPictureFile(&linked->picture, folder.text("pictures\\p.bmp").c_str(), 0, 0);
    ASSERT_EQ(SaveDocument(sample.get(), folder.text("doc.qwd").c_str()), 1);
    // Moved only after the save, so the document names pictures\p.bmp while the file now lies next
    // to doc.qwd.
    std::filesystem::rename(folder.host("pictures/p.bmp"), folder.host("p.bmp"));
    DocumentPtr loaded = Load("doc.qwd");
    ASSERT_NE(loaded, nullptr);
    auto* picture = OnSecondPage<PictureObject>(loaded.get(), kObjectPicture, 1);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(std::string(picture->picture.path), folder.text("p.bmp"));
    EXPECT_EQ(picture->picture.pixelWidth, 1);
}

// The sample's embedded picture made a 16 x 8 bitmap of one colour (24 bits
// per pixel, rows of 48 bytes); the bitmap's bytes.
std::string EmbedBitmap(PictureObject* picture, const HostFolder& folder) {
    // Sixteen pixels of 3 bytes make 48, already a multiple of 4, so rows need no padding and the
    // file has 54 + 384 = 438 bytes. The pixels are not zero, so that a row can be searched for in
    // a saved document without matching empty stretches.
    std::string bitmap(54 + 48 * 8, '\x5A');
    bitmap.replace(0, 54, std::string(54, '\0'));
    bitmap.replace(0, 2, "BM");
    bitmap[10] = 54, bitmap[14] = 40, bitmap[18] = 16, bitmap[22] = 8, bitmap[26] = 1, bitmap[28] = 24;
    folder.write("p.bmp", bitmap);
    // Only the picture's file changes. The object keeps its embedded flag, so the next save takes
    // the bitmap's data into the document.
    SetPictureFile(&picture->picture, folder.text("p.bmp").c_str(), 0, 0);
    EXPECT_EQ(LoadPictureData(nullptr, &picture->picture), 0);
    return bitmap;
}

TEST_F(ObjectRecordsTest, APictureCopiedOutOfItsDocumentFileTakesItsDataAlongAndLeavesNoFileBehind) {
    // Declared before the documents and so destroyed after them: they can still remove their files
    // while the folder exists.
    IsolatedTempFolder temp;
    DocumentPtr sample = MakeSampleDocument();
    const std::string bitmap = SaveSampleWithBitmap(sample.get());
    // The sample's linked picture is a temporary file of its own.
    const int files = temp.PictureFiles();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        DocumentPtr loaded = Load("doc.qwd");
        ASSERT_NE(loaded, nullptr);
        PictureObject* inside = CopyInside(loaded.get());
        ASSERT_NE(inside, nullptr);
        // The destroyed copy and the picture that stays read the same place of doc.qwd. Giving up
        // the copy must leave that data readable, since the picture is copied once more below.
        DestroyObject(loaded.get(), inside);
        auto* picture = OnSecondPage<PictureObject>(loaded.get(), kObjectPicture);
        // Into another document the data goes along in a file of its own.
        DocumentPtr other = MakeEmptyDocument();
        auto* copy = static_cast<PictureObject*>(CopyObjectBetweenDocuments(other.get(), loaded.get(), picture, 1));
        ASSERT_NE(copy, nullptr);
        // Once added, the copy belongs to the other document, which then has to remove the
        // temporary file when it closes at the end of the round.
        ASSERT_EQ(AddObject(other.get(), copy, kAddObjectBulk), 1);
        // The temporary file holds nothing but the picture, so its data starts at 0 and no longer
        // at a place inside doc.qwd.
        EXPECT_EQ(copy->picture.embeddedOffset, 0u);
        EXPECT_TRUE(copy->picture.flags & kPictureOwnTempFile);
        EXPECT_EQ(TempFileBytes(temp, copy), bitmap);
        // One more than before, in each round alike: the earlier rounds have left nothing behind.
        EXPECT_EQ(temp.PictureFiles(), files + 1);
    }  // both documents close
    EXPECT_EQ(temp.PictureFiles(), files);
    // The sample is still open up to here and keeps the file of its linked picture, which is why
    // the count above is compared with files and not with 0.
    sample.reset();
    EXPECT_EQ(temp.PictureFiles(), 0);
}

// An undo step keeps its copy of a picture out of the object list; the copy
// still reads the document file, which a save replaces.
TEST_F(ObjectRecordsTest, APictureKeptAsideTakesItsDataAlongWhenItsFileIsSavedOver) {
    IsolatedTempFolder temp;
    // The sample is closed when this statement ends, so its own temporary file does not count in
    // the check for 0 at the end.
    const std::string bitmap = SaveSampleWithBitmap(MakeSampleDocument().get());
    DocumentPtr loaded = Load("doc.qwd");
    ASSERT_NE(loaded, nullptr);
    PictureObject* kept = CopyInside(loaded.get());
    ASSERT_NE(kept, nullptr);

    ASSERT_EQ(SaveDocument(loaded.get(), folder.text("doc.qwd").c_str()), 1);
    // The second save puts an empty document in the place of doc.qwd, so the bitmap is no longer
    // to be found there. The bytes compared below can only come from the copy's own file.
    ASSERT_EQ(SaveDocument(MakeEmptyDocument().get(), folder.text("doc.qwd").c_str()), 1);
    EXPECT_TRUE(kept->picture.flags & kPictureOwnTempFile);
    EXPECT_EQ(kept->picture.embeddedOffset, 0u);
    EXPECT_EQ(TempFileBytes(temp, kept), bitmap);
    // The document gives the copy's file back as it closes.
    loaded.reset();
    EXPECT_EQ(temp.PictureFiles(), 0);
}

TEST_F(ObjectRecordsTest, LoadingAndClosingADocumentWithPicturesLeavesNoPictureFile) {
    IsolatedTempFolder temp;
    // Two pictures with only a few bytes of data each, a PNG that ends after its signature and a
    // metafile of 2 bytes. Each still gets a temporary file when the document is loaded.
    folder.write("pictures.rtf",
                 "{\\rtf1 a{\\pict\\pngblip\\picw2\\pich1\\picwgoal1440\\pichgoal720 89504e470d0a1a0a}"
                 "b{\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720 0102}c}");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        DocumentPtr loaded = Load("pictures.rtf");
        ASSERT_NE(loaded, nullptr);
        // The count stays at 2 and does not grow to 4 and 6, because the document of the round
        // before has removed its files on closing.
        EXPECT_EQ(temp.PictureFiles(), 2);
    }
    EXPECT_EQ(temp.PictureFiles(), 0);
}

TEST_F(ObjectRecordsTest, ABitmapKeptCompressedIsStoredAsPngOnceAndReadsBackWhole) {
    DocumentPtr sample = MakeSampleDocument();
    auto* picture = OnSecondPage<PictureObject>(sample.get(), kObjectPicture);
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->flags & kPictureEmbedded);
    const std::string bitmap = EmbedBitmap(picture, folder);
    // Asks for compression at the next save. The other flag, kPictureStoredCompressed, is the
    // answer, set by the save once the data lies in the file as PNG.
    picture->flags |= kPictureStoreCompressed;

    ASSERT_EQ(SaveDocument(sample.get(), folder.text("doc.qwd").c_str()), 1);
    EXPECT_TRUE(picture->flags & kPictureStoredCompressed);
    const std::string file = folder.read("doc.qwd");
    // The eight bytes every PNG file starts with, so the position found is also where the
    // picture's data begins.
    const size_t png = file.find("\x89PNG\r\n\x1A\n");
    ASSERT_NE(png, std::string::npos) << "the bitmap is stored as PNG";
    // The 48 bytes after the header are one whole row of pixels; they would be in the file if the
    // bitmap had been stored as it was.
    EXPECT_EQ(file.find(bitmap.substr(54, 48)), std::string::npos) << "and not as the bitmap";
    EXPECT_EQ(picture->picture.embeddedOffset, png);
    EXPECT_LT(picture->picture.embeddedLength, bitmap.size());

    DocumentPtr loaded = Load("doc.qwd");
    ASSERT_NE(loaded, nullptr);
    // The save has changed the length and flags in the sample too, so the comparison holds only if
    // the record was written with the values known after compressing.
    EXPECT_EQ(CompareDocuments(sample.get(), loaded.get()), "") << "the record announces the PNG's length";
    auto* read = OnSecondPage<PictureObject>(loaded.get(), kObjectPicture);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->picture.pixelWidth, 16);
    EXPECT_EQ(read->picture.pixelHeight, 8);
    EXPECT_EQ(read->picture.bitsPerPixel, 24);
    // Saved again, the PNG is copied as it is.
    ASSERT_EQ(SaveDocument(loaded.get(), folder.text("again.qwd").c_str()), 1);
    const std::string again = folder.read("again.qwd");
    // By now the loaded picture points into again.qwd. The PNG bytes cut from the first file must
    // lie at exactly that offset; a stream packed anew with other bytes would not be found there.
    EXPECT_EQ(again.find(file.substr(png, picture->picture.embeddedLength)), read->picture.embeddedOffset);
}

// A conversion code asks for the PNG form at every save (1) or at the next
// one only (2), whatever the compression flags say.
TEST_F(ObjectRecordsTest, AConversionCodeStoresThePngFormAtEverySaveOrOnce) {
    // Each case names the code set before the save and what the save leaves behind. The lasting
    // code stays and sets no flag, while the single one is cleared to 0 and leaves the flag that
    // the data is already compressed.
    struct Case {
        uint16_t code;
        bool storedFlagAfter;
        uint16_t codeAfter;
    } cases[] = {{kPictureConvertEverySave, false, kPictureConvertEverySave}, {kPictureConvertOnce, true, 0}};
    for (const Case& c : cases) {
        DocumentPtr sample = MakeSampleDocument();
        auto* picture = OnSecondPage<PictureObject>(sample.get(), kObjectPicture);
        ASSERT_NE(picture, nullptr);
        const std::string bitmap = EmbedBitmap(picture, folder);
        // kPictureStoreCompressed is not set here, so the code alone brings about the PNG form.
        picture->picture.conversion = c.code;
        ASSERT_EQ(SaveDocument(sample.get(), folder.text("doc.qwd").c_str()), 1);
        const std::string file = folder.read("doc.qwd");
        EXPECT_NE(file.find("\x89PNG\r\n\x1A\n"), std::string::npos) << c.code;
        EXPECT_EQ(file.find(bitmap.substr(54, 48)), std::string::npos) << c.code;
        EXPECT_EQ((picture->flags & kPictureStoredCompressed) != 0, c.storedFlagAfter) << c.code;
        EXPECT_EQ(picture->picture.conversion, c.codeAfter);
        DocumentPtr loaded = Load("doc.qwd");
        ASSERT_NE(loaded, nullptr);
        auto* read = OnSecondPage<PictureObject>(loaded.get(), kObjectPicture);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->picture.pixelWidth, 16) << c.code;
        EXPECT_EQ(read->picture.bitsPerPixel, 24) << c.code;
    }
}

TEST_F(ObjectRecordsTest, PictureColoursAreReadAsTheirPaletteColours) {
    DocumentPtr sample = MakeSampleDocument();
    ASSERT_EQ(SaveDocument(sample.get(), folder.text("doc.qwd").c_str()), 1);
    DocumentPtr loaded = Load("doc.qwd");
    ASSERT_NE(loaded, nullptr);
    auto* picture = OnSecondPage<PictureObject>(loaded.get(), kObjectPicture);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->colours[0], 3) << "the first colour is kept as palette index + 1";
    // The lookup below names no document, so the loaded document's palette is selected first. The
    // 3 kept in the object then stands for palette index 2.
    SelectDocumentPalette(loaded.get());
    EXPECT_EQ(picture->picture.colours[0], static_cast<int32_t>(GetPaletteColor(nullptr, 2)));
    // Guards the comparison before it, which would also hold if both sides were the -1 that stands
    // for no colour.
    EXPECT_NE(picture->picture.colours[0], -1);
    EXPECT_EQ(picture->picture.colours[1], -1) << "0xFFFE: no second colour";
}

// A saved sample whose two linked pictures name files that are nowhere.
class MissingPictureTest : public ObjectRecordsTest {
protected:
    void SetUp() override {
        // A fatal failure in the base leaves only the base's SetUp, and the lines below still run.
        // gtest then skips the test body but calls TearDown.
        ObjectRecordsTest::SetUp();
        // The dialog and control classes, as the main routine registers them
        // at start-up, and a main frame for the dialogs to belong to.
        PrepareDialogTests();
        frame = CreateAppWindow("TestControlParent", "", WS_POPUP, 0, 0, 1, 480, nullptr, nullptr, nullptr, nullptr);
        TheProgramFacts()->frameWindow = frame;
    }
    void TearDown() override {
        // The program-wide pointer is cleared before the window goes, so that nothing reaches a
        // destroyed frame through it. The frame may be null if it could not be created.
        TheProgramFacts()->frameWindow = nullptr;
        if (frame) DestroyWindow(frame);
    }
    // Leaves a doc.qwd with two missing pictures, one after the other on the second page. The
    // second is needed to tell an answer for one picture from an answer for all.
    void SaveWithMissingPictures() {
        DocumentPtr sample = MakeSampleDocument();
        auto* first = OnSecondPage<PictureObject>(sample.get(), kObjectPicture, 1);
        ASSERT_NE(first, nullptr);
        ASSERT_FALSE(first->flags & kPictureEmbedded);
        // Has an effect only when another file takes the picture's place: the height is then
        // worked out from the new file's proportions.
        first->flags |= kPictureKeepProportions;
        // No folder named gone is ever made, so the file is missing at the stored path, and there
        // is no p.bmp beside the document to fall back on.
        SetPictureFile(&first->picture, folder.text("gone\\p.bmp").c_str(), 0, 0);
        auto* second = static_cast<PictureObject*>(CreatePictureObject(sample.get(), &first->picture, kRect, 1, 0, 0));
        ASSERT_NE(second, nullptr);
        // Placed directly behind the first picture on page index 1, so the loader comes to the
        // first one before it.
        LinkObjectToPage(sample.get(), second, first, 1, 0);
        ASSERT_EQ(SaveDocument(sample.get(), folder.text("doc.qwd").c_str()), 1);
    }
    // From the Continue button back past the button that takes the path.
    static void ToPathField() {
        QwkTestKey(VK_TAB, QWK_MOD_SHIFT);
        QwkTestKey(VK_TAB, QWK_MOD_SHIFT);
    }
    // Sends one character for each byte, so the text has to be plain ASCII.
    static void Type(const char* text) {
        for (; *text; ++text) QwkTestChar(static_cast<WCHAR>(*text));
    }
    static constexpr int32_t kRect[4] = {100, 100, 1400, 600};
    HWND frame = nullptr;
};

TEST_F(MissingPictureTest, NobodyAnsweringLetsTheLoadGoOnWithoutThePictures) {
    SaveWithMissingPictures();
    // No key has been queued, so the question about the missing picture gets no answer from this
    // test.
    DocumentPtr loaded = Load("doc.qwd");
    ASSERT_NE(loaded, nullptr);
    auto* picture = OnSecondPage<PictureObject>(loaded.get(), kObjectPicture, 1);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(std::string(picture->picture.path), folder.text("gone\\p.bmp")) << "the path is kept for the next save";
    EXPECT_EQ(TheDisplayOptions()->pictureQuestions, 0);
}

TEST_F(MissingPictureTest, CancelStopsTheLoadWithoutASecondMessage) {
    SaveWithMissingPictures();
    const int boxes = LastMessageBox()->count;
    // Queued ahead, since Load returns only after the dialog has been answered.
    QwkTestKey(VK_ESCAPE, 0);
    EXPECT_EQ(Load("doc.qwd"), nullptr);
    EXPECT_EQ(LastMessageBox()->count, boxes) << "the loader's read-error message is not shown";
}

TEST_F(MissingPictureTest, SkipAllAsksOnlyAboutTheFirstMissingPicture) {
    SaveWithMissingPictures();
    QwkTestKey('A', QWK_MOD_ALT);
    // If the second picture were asked about, this key would cancel the load and Load would return
    // null, as in the test before.
    QwkTestKey(VK_ESCAPE, 0);  // would cancel a second question
    DocumentPtr loaded = Load("doc.qwd");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->fileSettings.skipMissingPictures, 1);
    // The Escape has not been used by any dialog. Running the queue empty keeps it from answering
    // a question in a later test.
    QwkTestRunUntilIdle();
}

TEST_F(MissingPictureTest, AFileTheUserSearchesForReplacesThePictureAndKeepsItsProportions) {
    SaveWithMissingPictures();
    // Two pixels take 6 bytes, padded to 8, so the file has 54 + 8 = 62 bytes.
    std::string bitmap(62, '\0');  // 2 x 1 pixels
    bitmap.replace(0, 2, "BM");
    bitmap[10] = 54, bitmap[14] = 40, bitmap[18] = 2, bitmap[22] = 1, bitmap[26] = 1, bitmap[28] = 24;
    folder.write("other.bmp", bitmap);
    folder.write("notes.txt", "no picture");
    // A file that is no picture is refused with a message and the dialog stays for another.
    QwkTestKey('F', QWK_MOD_ALT);
    // Home and then Shift+End select the whole old path, so that the typed one replaces it and is
    // not added to it.
    QwkTestKey(VK_HOME, 0);
    QwkTestKey(VK_END, QWK_MOD_SHIFT);
    Type(folder.text("notes.txt").c_str());
    QwkTestKey(VK_RETURN, 0);
    QwkTestKey(VK_RETURN, 0);  // closes the message
    QwkTestKey(VK_HOME, 0);
    QwkTestKey(VK_END, QWK_MOD_SHIFT);
    Type(folder.text("other.bmp").c_str());
    QwkTestKey(VK_RETURN, 0);
    // Taken after the keys are queued but before the load handles them, so the refusal of
    // notes.txt is still to come and counts as the one new message.
    const int boxes = LastMessageBox()->count;
    DocumentPtr loaded = Load("doc.qwd");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(LastMessageBox()->count, boxes + 1) << "the refusal only";
    auto* picture = OnSecondPage<PictureObject>(loaded.get(), kObjectPicture, 1);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(std::string(picture->picture.path), folder.text("other.bmp"));
    EXPECT_EQ(picture->picture.pixelWidth, 2);
    EXPECT_EQ(picture->extent[0], 1400);
    // The new picture is 2 x 1 pixels, so the kept width of 1400 gives a height of 1400 * 1 / 2 =
    // 700.
    EXPECT_EQ(picture->extent[1], 700) << "the height follows the new picture's proportions";
    // The extent is the size of the unturned picture and the object's width that of the box around
    // it: turned by 45 degrees, (1400 + 700) * 0.707 is about 1485.
    EXPECT_GT(picture->width, 1400) << "the object holds the picture turned by 45 degrees";
    EXPECT_NE(loaded->modified, 0);
    QwkTestRunUntilIdle();
}

// A saved sample whose linked picture is a 1 x 1 bitmap at the path given.
class LinkedPictureTest : public MissingPictureTest {
protected:
    // Takes the same place in two notations, one to write the bitmap and one to store in the
    // document. An empty host path writes nothing, for a file that is to be missing or for
    // something else the test has put there.
    void SaveLinkedTo(const std::string& hostPath, const std::string& devicePath) {
        std::string bitmap(58, '\0');
        bitmap.replace(0, 3, "BM\x3A");
        bitmap[10] = 54, bitmap[14] = 40, bitmap[18] = 1, bitmap[22] = 1, bitmap[26] = 1, bitmap[28] = 24;
        // The stream is a temporary, closed at the end of the statement, so the bitmap is complete
        // on disk before the document is saved.
        if (!hostPath.empty()) std::ofstream(hostPath, std::ios::binary) << bitmap;
        DocumentPtr sample = MakeSampleDocument();
        auto* linked = OnSecondPage<PictureObject>(sample.get(), kObjectPicture, 1);
        ASSERT_NE(linked, nullptr);
        SetPictureFile(&linked->picture, devicePath.c_str(), 0, 0);
        ASSERT_EQ(SaveDocument(sample.get(), folder.text("doc.qwd").c_str()), 1);
    }
    PictureObject* Linked(Document* d) { return OnSecondPage<PictureObject>(d, kObjectPicture, 1); }
    // A second folder, outside the one doc.qwd lies in.
    HostFolder elsewhere;
};

TEST_F(LinkedPictureTest, APictureOutsideTheDocumentsFolderIsReadOnlyWhenTheUserAgrees) {
    SaveLinkedTo(elsewhere.host("p.bmp"), elsewhere.text("p.bmp"));
    // Both rounds load the same doc.qwd with no save between them, so the refusal in the first
    // leaves no trace that could decide the second.
    for (const bool agree : {false, true}) {
        QwkTestKey(agree ? 'Y' : 'N', QWK_MOD_ALT);
        const int boxes = LastMessageBox()->count;
        DocumentPtr loaded = Load("doc.qwd");
        ASSERT_NE(loaded, nullptr) << agree;
        EXPECT_EQ(LastMessageBox()->count, boxes + 1) << agree;
        PictureObject* picture = Linked(loaded.get());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(std::string(picture->picture.path), elsewhere.text("p.bmp")) << "kept for the next save";
        EXPECT_EQ(picture->picture.pixelWidth, agree ? 1 : 0) << agree;
        EXPECT_EQ((picture->picture.flags & kPictureUnavailable) != 0, !agree) << "drawn as a box, not read";
        QwkTestRunUntilIdle();
    }
    // Inside the folder, and below it, the picture is read without a question.
    std::filesystem::create_directory(folder.host("pictures"));
    SaveLinkedTo(folder.host("pictures/p.bmp"), folder.text("pictures\\p.bmp"));
    const int boxes = LastMessageBox()->count;
    DocumentPtr loaded = Load("doc.qwd");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(LastMessageBox()->count, boxes);
    EXPECT_EQ(Linked(loaded.get())->picture.pixelWidth, 1);
}

// Without the dialogs nobody can be asked: a picture outside the document's
// folder is not read, and a missing one is skipped.
TEST_F(LinkedPictureTest, WithoutTheDialogsNoQuestionIsAskedAndNothingOutsideIsRead) {
    // With empty hooks the loader has no dialog to call. They are set for the whole program and
    // not for one document.
    SetPictureQuestionHooks({});
    struct Restore {
        // Runs on each way out, a failed ASSERT included, so that later tests find the dialogs in
        // place again.
        ~Restore() { RegisterObjectsDialogsHooks(); }
    } restore;
    const int boxes = LastMessageBox()->count;
    SaveLinkedTo(elsewhere.host("p.bmp"), elsewhere.text("p.bmp"));
    DocumentPtr loaded = Load("doc.qwd");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Linked(loaded.get())->picture.pixelWidth, 0);
    EXPECT_NE(Linked(loaded.get())->picture.flags & kPictureUnavailable, 0);
    loaded.reset();  // a document open from the file keeps it from being saved over
    SaveLinkedTo("", folder.text("gone\\p.bmp"));
    loaded = Load("doc.qwd");
    ASSERT_NE(loaded, nullptr) << "the load goes on without the picture";
    EXPECT_EQ(std::string(Linked(loaded.get())->picture.path), folder.text("gone\\p.bmp"));
    // Counted from before the first load, so it covers the picture outside the folder as well as
    // the missing one.
    EXPECT_EQ(LastMessageBox()->count, boxes);
}

TEST_F(LinkedPictureTest, OnlyRegularFilesAreOpened) {
    // A pipe would hold the reading up for ever; a folder is no picture.
    ASSERT_EQ(mkfifo(folder.host("pipe.bmp").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.host("folder.bmp"));
    for (const char* name : {"pipe.bmp", "folder.bmp"}) {
        // The empty host path matters: writing the bitmap would open the pipe for writing, which
        // waits for a reader that never comes.
        SaveLinkedTo("", folder.text(name));
        const int boxes = LastMessageBox()->count;
        DocumentPtr loaded = Load("doc.qwd");
        ASSERT_NE(loaded, nullptr) << name;
        EXPECT_EQ(LastMessageBox()->count, boxes) << name;
        EXPECT_EQ(Linked(loaded.get())->picture.pixelWidth, 0) << name;
    }
}

}  // namespace

TEST_F(ObjectRecordsTest, AnOldTableInsideACellGivesUpTheRoomOfTheCellsBorders) {
    DocumentPtr d = MakeEmptyDocument();
    CellBorders borders;
    InitCellBorders(&borders);
    // Four different widths, so that a border taken for the wrong side shows up in the results
    // below.
    const int16_t widths[4] = {60, 20, 40, 30};  // left, top, right, bottom
    const int sides[4] = {2, 0, 3, 1};           // where each lies among top, bottom, left, right
    for (int i = 0; i < 4; ++i) {
        borders.sides[sides[i]].kind = 1;
        borders.sides[sides[i]].width = widths[i];
    }
    Table* outer = CreateTable(d.get(), 1, 1);
    ASSERT_NE(outer, nullptr);
    TableCell& host = outer->cells[0];
    host.flags = kCellNestedTable;
    host.borders = static_cast<int16_t>(InternCellBorders(d.get(), &borders));
    // Two rows with four cells in all, so each cell lies in one corner and touches two edges of
    // the host cell.
    host.nested = CreateTable(d.get(), 2, 4);
    ASSERT_NE(host.nested, nullptr);
    for (int c = 0; c < 4; ++c) {
        TableCell& cell = host.nested->cells[c];
        cell.flags = kCellEmpty;
        cell.width = 1000;
        for (int16_t& m : cell.margins) m = 50;
    }
    FitOldNestedTables(d.get(), outer);

    // The host's margins are ordered left, top, right, bottom and take over the widths of its
    // borders as they are.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(host.margins[i], widths[i]);
    const TableCell* n = host.nested->cells;
    // Row 0: cells 0 and 1; row 1: cells 2 and 3. Margins: left, top, right, bottom.
    EXPECT_EQ(n[0].margins[0], 0) << "the left border takes more than the margin holds";
    EXPECT_EQ(n[0].width, 950) << "the width gives up what the margin gave";
    // The top border of 20 comes out of the margin: 50 - 20 = 30.
    EXPECT_EQ(n[0].margins[1], 30);
    EXPECT_EQ(n[0].margins[3], 50) << "not on the bottom edge";
    // The right border of 40 fits into the margin, so 10 is left and the width gives up the full
    // 40: 1000 - 40 = 960.
    EXPECT_EQ(n[1].margins[2], 10);
    EXPECT_EQ(n[1].width, 960);
    EXPECT_EQ(n[3].margins[3], 20);
    EXPECT_EQ(n[3].margins[1], 50) << "not on the top edge";
    // The table was never put into the document's text, so the test frees it itself.
    FreeTable(outer);
}

namespace {

// Hangs an object of the given kind at the head of the first page's chain.
template <typename Kind>
Kind* OnFirstPage(Document* d, ObjectKind kind, const char* name) {
    // The memory comes from the document the object will belong to. Kind must be the type that
    // goes with the kind value, and the name has to fit the object's field, as strcpy does not
    // check it.
    auto* object = static_cast<Kind*>(DocumentAlloc(d, sizeof(Kind)));
    object->kind = kind;
    object->x = 2000;
    object->y = 3000;
    object->width = 1200;
    object->height = 600;
    object->orderNumber = -1;
    std::strcpy(object->name, name);
    AddObject(d, object, kAddObjectNormal);
    // Being in the document's object list does not yet place an object on a page. The null
    // predecessor puts it at the head of the chain of page index 0, where Named finds it.
    EXPECT_EQ(LinkObjectToPage(d, object, nullptr, 0, 0), 1);
    return object;
}

DocObject* Named(Document* d, const char* name) {
    for (DocObject* o = d->pages[0].objects; o; o = o->next)
        if (std::strcmp(o->name, name) == 0) return o;
    return nullptr;
}

}  // namespace

TEST_F(ObjectRecordsTest, TheThirdListKindAndLinesDrawnBackwardsReadBackWhole) {
    DocumentPtr sample = MakeSampleDocument();
    Document* d = sample.get();
    auto* list = OnFirstPage<FormFieldObject>(d, kObjectFormField3, "List3");
    // The entries lie one after another, each ended by a zero byte. The size is 8: two words of 3
    // letters, the zero between them and the one the compiler adds, so sizeof is used and not
    // strlen.
    const char entries[] = "one\0two";
    list->entries = static_cast<char*>(DocumentAlloc(d, sizeof entries));
    std::memcpy(list->entries, entries, sizeof entries);
    list->entriesSize = sizeof entries;
    list->entryCount = 2;
    list->value = 1;
    list->margins[0] = 120;
    auto* line = OnFirstPage<LineObject>(d, kObjectLine, "Backwards");
    // Set before the line is normalised, because the object's box reaches half the line width
    // beyond the end points.
    line->lineWidth = 30;
    // From (5000, 4000) to (3000, 2000), so the line runs leftwards and upwards. Its box alone
    // cannot tell that from the opposite direction, which is why the end points are compared in
    // their order.
    const int32_t dragged[4] = {5000, 4000, 3000, 2000};
    NormaliseLineObject(line, dragged);
    ASSERT_EQ(SaveDocument(d, folder.text("doc.qwd").c_str()), 1);
    DocumentPtr loaded = Load("doc.qwd");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(CompareDocuments(d, loaded.get()), "");
    auto* read = static_cast<LineObject*>(Named(loaded.get(), "Backwards"));
    ASSERT_NE(read, nullptr);
    int32_t points[4];
    LineObjectEndpoints(read, points);
    EXPECT_EQ(std::vector<int32_t>(points, points + 4), std::vector<int32_t>(dragged, dragged + 4));
}

TEST_F(ObjectRecordsTest, ALineKeptWithANegativeWidthReadsBackNormalisedRunningTheSameWay) {
    DocumentPtr sample = MakeSampleDocument();
    auto* line = OnFirstPage<LineObject>(sample.get(), kObjectLine, "Old");
    line->lineWidth = 30;
    line->x = 1000;
    // The fields are set directly and not through NormaliseLineObject, so the negative width goes
    // into the file. Half the line width is 15: the start is 1000 + 15 = 1015 and the end 1000 -
    // 500 - 15 = 485.
    line->width = -500;  // drawn from x 1015 leftwards to 485
    line->height = 200;
    ASSERT_EQ(SaveDocument(sample.get(), folder.text("doc.qwd").c_str()), 1);
    DocumentPtr loaded = Load("doc.qwd");
    ASSERT_NE(loaded, nullptr);
    auto* read = static_cast<LineObject*>(Named(loaded.get(), "Old"));
    ASSERT_NE(read, nullptr);
    // The normalised box starts half a line width left of the smaller end, 485 - 15 = 470, and
    // spans both ends with the full line width: 1015 - 485 + 30 = 560.
    EXPECT_EQ(read->x, 470);
    EXPECT_EQ(read->width, 560);
    // Only the horizontal direction was reversed. The height of 200 is positive, so the flipped
    // flag must stay clear.
    EXPECT_EQ(read->flags & (kLineMirrored | kLineFlipped), kLineMirrored);
    int32_t points[4];
    LineObjectEndpoints(read, points);
    // The points are x and y of the start, then of the end. The start is still the right-hand one,
    // so turning the box round has not turned the line round.
    EXPECT_EQ(points[0], 1015);
    EXPECT_EQ(points[2], 485);
}
