// Pictures chosen in the picture-file dialog: fitted to their rectangle,
// inserted at the cursor, stored or copied into the document's folder as the
// options say, and refused when the file is not a picture; the document's
// list of its pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/text/strings.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "editing/text/object_copies.h"
#include "editing/text/option_values.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/interface/border_commands.h"
#include "objects/interface/picture_objects.h"
#include "pictures/pictures.h"
#include "platform/drawing/screen_metrics.h"
#include "tests/support/dialog_ruler_frame.h"
#include "tests/support/host_folder.h"
#include "tests/support/sample_documents.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

std::string Fixture(const std::string& name) { return std::string(QWK_SOURCE_DIR) + "/tests/data/pictures/" + name; }

void Type(const std::string& text) {
    std::u16string wide(text.begin(), text.end());
    QwkTestText(reinterpret_cast<LPCWSTR>(wide.c_str()));
}

struct Fit {
    int32_t pixelWidth, pixelHeight;
    int32_t rect[4];
    int keepSize;
    int32_t right, bottom;
};

TEST(PictureFitting, TheRectangleTakesThePicturesProportionsOrItsPixelSize) {
    ScreenMetrics& metrics = TheScreenMetrics();
    const ScreenMetrics saved = metrics;
    metrics.pixelsPerInchX = metrics.pixelsPerInchY = 96;
    const Fit fits[] = {
        // 4000 x 3000 into 2400 x 2400: 192 x 144 pixels, the height follows the width.
        {4000, 3000, {100, 200, 2500, 2600}, 0, 2500, 2000},
        // A tall picture in a wide rectangle: the width follows the height.
        {100, 400, {0, 0, 2400, 1200}, 0, 300, 1200},
        // A small picture keeps its pixel size (30 x 20 pixels = 375 x 250) when asked.
        {30, 20, {0, 0, 2400, 2400}, 1, 375, 250},
        {30, 20, {0, 0, 2400, 2400}, 0, 2400, 1600},
        // Too large for the room: fitted even when its size is to be kept.
        {400, 100, {0, 0, 2400, 2400}, 1, 2400, 600},
    };
    for (const Fit& f : fits) {
        PictureRef picture{};
        picture.pixelWidth = f.pixelWidth;
        picture.pixelHeight = f.pixelHeight;
        int32_t rect[4] = {f.rect[0], f.rect[1], f.rect[2], f.rect[3]};
        FitPictureRectangle(&picture, f.keepSize, rect);
        EXPECT_EQ(rect[0], f.rect[0]) << f.pixelWidth;
        EXPECT_EQ(rect[1], f.rect[1]) << f.pixelWidth;
        EXPECT_EQ(rect[2], f.right) << f.pixelWidth << " keep " << f.keepSize;
        EXPECT_EQ(rect[3], f.bottom) << f.pixelWidth << " keep " << f.keepSize;
    }
    metrics = saved;
}

std::vector<PictureObject*> PictureList(const Document* document) {
    std::vector<PictureObject*> list;
    for (PictureObject* p = document->firstPicture; p; p = p->nextPicture) {
        if (!list.empty() && p->previousPicture != list.back()) return {};  // the links back are broken
        list.push_back(p);
    }
    return list;
}

// Every picture record of a document, in its object list or kept aside as a
// copy, is on the document's picture list until it is destroyed.
TEST(PictureList, PicturesJoinTheirDocumentsListNewestFirstAndLeaveItWhenDestroyed) {
    DocumentPtr document = MakeEmptyDocument(), other = MakeEmptyDocument();
    const PictureRef ref{};
    const int32_t rect[4] = {0, 0, 1200, 600};
    PictureObject* a = CreatePictureObject(document.get(), &ref, rect, -1, 0, 0);
    PictureObject* b = CreatePictureObject(document.get(), &ref, rect, -1, 0, 0);
    ASSERT_TRUE(a && b);
    auto* kept = static_cast<PictureObject*>(CopyObjectBetweenDocuments(document.get(), document.get(), a, 1));
    auto* moved = static_cast<PictureObject*>(CopyObjectBetweenDocuments(other.get(), document.get(), b, 1));
    ASSERT_TRUE(kept && moved);
    EXPECT_EQ(PictureList(document.get()), (std::vector<PictureObject*>{kept, b, a}));
    EXPECT_EQ(PictureList(other.get()), std::vector<PictureObject*>{moved});

    ASSERT_EQ(DestroyObject(document.get(), b), 1);
    EXPECT_EQ(PictureList(document.get()), (std::vector<PictureObject*>{kept, a}));
    ASSERT_EQ(DestroyObject(document.get(), kept), 1);
    EXPECT_EQ(PictureList(document.get()), std::vector<PictureObject*>{a});
    ASSERT_EQ(DestroyObject(document.get(), a), 1);
    EXPECT_EQ(document->firstPicture, nullptr);
}

class PictureInsertion : public DialogRulerFrame {
protected:
    void SetUp() override {
        RulerFrame::SetUp();
        view->active = 1;
        savedOptions = *TheOptionValues();
        TheOptionValues()->objectOptions = 0;
        std::filesystem::create_directory(pictures.host("in"));
        std::filesystem::copy_file(Fixture("colours.png"), pictures.host("in/colours.png"));
        pictures.write("in/notes.txt", "not a picture");
        std::strcpy(document->path, documents.text("letter.qwd").c_str());
    }
    void TearDown() override {
        *TheOptionValues() = savedOptions;
        RulerFrame::TearDown();
    }
    int ObjectCount() { return document->objectCount; }
    // The one picture of the document (the fixture's text has none).
    PictureObject* OnlyPicture() {
        PictureObject* found = nullptr;
        for (int i = 0; i < document->objectCount; ++i)
            if (document->objectList[i]->kind == kObjectPicture) {
                if (found) return nullptr;
                found = static_cast<PictureObject*>(document->objectList[i]);
            }
        return found;
    }
    // Chooses the file in the dialog (typed, then OK) and inserts it at the cursor.
    PictureObject* InsertChosen(const std::string& name) {
        const int before = ObjectCount();
        Type(pictures.text(name));
        QwkTestKey(VK_RETURN, 0);
        if (InsertPictureAtCursor(view, nullptr) != 1 || ObjectCount() != before + 1) return nullptr;
        return OnlyPicture();
    }

    HostFolder pictures, documents;
    OptionValues savedOptions{};
};

TEST_F(PictureInsertion, APictureAtTheCursorIsAnchoredInTheTextAtItsPixelSize) {
    Paragraph* first = document->mainFlow->firstParagraph;
    const uint16_t length = first->length;
    PictureObject* picture = InsertChosen("in/colours.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_STREQ(picture->picture.path, pictures.text("in/colours.png").c_str());
    EXPECT_EQ(picture->picture.pixelWidth, 7);
    EXPECT_EQ(picture->picture.pixelHeight, 5);
    EXPECT_TRUE(picture->flags & kObjectInline);
    EXPECT_EQ(picture->flags & kObjectWrapMask, 0u);
    EXPECT_EQ(picture->flags & kPictureEmbedded, 0u);
    // 7 x 5 pixels fit the text area: shown 1:1 at the screen's pixels per inch.
    const int32_t ppi = TheScreenMetrics().pixelsPerInchX > 0 ? TheScreenMetrics().pixelsPerInchX : 96;
    EXPECT_EQ(picture->width, (7 * 1200 + ppi / 2) / ppi);
    EXPECT_EQ(picture->extent[0], picture->width);
    ASSERT_EQ(first->length, length + kAnchorCodeLength);
    EXPECT_EQ(ReadObjectAnchor(document, first->text, first->length), picture);
}

TEST_F(PictureInsertion, AFileThatIsNoPictureKeepsTheDialogOpenAndMakesNothing) {
    const int before = ObjectCount();
    const uint16_t length = document->mainFlow->firstParagraph->length;
    Type(pictures.text("in/notes.txt"));
    QwkTestKey(VK_RETURN, 0);  // OK: the file is refused with a message
    QwkTestKey(VK_RETURN, 0);  // closes the message
    QwkTestKey(VK_ESCAPE, 0);  // the dialog is still open: cancel it
    EXPECT_EQ(InsertPictureAtCursor(view, nullptr), 0);
    EXPECT_EQ(ObjectCount(), before);
    EXPECT_EQ(document->mainFlow->firstParagraph->length, length);
}

TEST_F(PictureInsertion, TheStoreOptionMarksThePictureAndClearsTheCopyOption) {
    TheOptionValues()->objectOptions = kPictureOptionStore | kPictureOptionCopyToFolder;
    PictureObject* picture = InsertChosen("in/colours.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->flags & (kPictureEmbedded | kPictureStoreCompressed),
              kPictureEmbedded | kPictureStoreCompressed);
    EXPECT_EQ(TheOptionValues()->objectOptions & (kPictureOptionStore | kPictureOptionCopyToFolder),
              kPictureOptionStore);
    EXPECT_FALSE(std::filesystem::exists(documents.host("colours.png")));
}

// The default object borders (set with nothing selected) go around a new
// picture, and its insets make room for their lines inside it.
TEST_F(PictureInsertion, ANewPictureTakesDefaultObjectLines) {
    Border* defaults = DefaultObjectBorders();
    Border saved[4];
    std::copy(defaults, defaults + 4, saved);
    defaults[0] = Border{kBorderSingle, 0, 30, 0, 0, 2};    // top
    defaults[2] = Border{kBorderDouble, 0, 10, 20, 10, 0};  // left: 10 + 20 + 10
    PictureObject* picture = InsertChosen("in/colours.png");
    std::copy(saved, saved + 4, defaults);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->borders[0].kind, kBorderSingle);
    EXPECT_EQ(picture->borders[0].colour, 2);
    EXPECT_EQ(picture->borders[2].kind, kBorderDouble);
    EXPECT_EQ(picture->insets[0], 40);  // left
    EXPECT_EQ(picture->insets[1], 30);  // top
    EXPECT_EQ(picture->insets[2], 0);
    EXPECT_EQ(picture->insets[3], 0);
}

TEST_F(PictureInsertion, TheCopyOptionPutsTheFileIntoTheDocumentsFolder) {
    TheOptionValues()->objectOptions = kPictureOptionCopyToFolder;
    PictureObject* picture = InsertChosen("in/colours.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_STREQ(picture->picture.path, documents.text("colours.png").c_str());
    EXPECT_EQ(documents.read("colours.png"), pictures.read("in/colours.png"));
    EXPECT_EQ(TheOptionValues()->objectOptions & kPictureOptionCopyToFolder, kPictureOptionCopyToFolder);
}

TEST_F(PictureInsertion, AnotherFileOfThatNameInTheFolderIsReplacedOnlyWhenTheUserSaysYes) {
    TheOptionValues()->objectOptions = kPictureOptionCopyToFolder;
    documents.write("colours.png", "the user's own file");
    Type(pictures.text("in/colours.png"));
    QwkTestKey(VK_RETURN, 0);
    QwkTestKey(VK_ESCAPE, 0);  // the question: not Yes
    ASSERT_EQ(InsertPictureAtCursor(view, nullptr), 1);
    PictureObject* kept = OnlyPicture();
    ASSERT_NE(kept, nullptr);
    EXPECT_STREQ(kept->picture.path, pictures.text("in/colours.png").c_str());
    EXPECT_EQ(documents.read("colours.png"), "the user's own file");
}

TEST_F(PictureInsertion, WithoutAFolderTheDocumentOffersNoCopy) {
    TheOptionValues()->objectOptions = kPictureOptionCopyToFolder;
    std::strcpy(document->path, "Untitled");
    PictureObject* picture = InsertChosen("in/colours.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_STREQ(picture->picture.path, pictures.text("in/colours.png").c_str());
}

}  // namespace
