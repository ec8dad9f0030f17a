// Picture references bound to counted temporary files: the file lives while
// any reference holds a use of it.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/files/file_search.h"
#include "pictures/pictures.h"
#include "tests/support/temp_folder.h"

namespace {

class PictureFiles : public ::testing::Test {
protected:
    // A new temporary picture file with some bytes in it.
    std::string NewTempFile() {
        char name[kPicturePathSize];
        EXPECT_EQ(MakePictureTempName(name), 1);
        return name;
    }
    IsolatedTempFolder temp;
};

TEST_F(PictureFiles, TemporaryNamesAreNewFilesWithTheirPrefix) {
    const std::string first = NewTempFile(), second = NewTempFile();
    EXPECT_NE(first, second);
    EXPECT_NE(first.find("~QWPIC"), std::string::npos) << first;
    EXPECT_EQ(temp.PictureFiles(), 2);
}

TEST_F(PictureFiles, TheFileGoesWithTheLastOfItsReferences) {
    const std::string file = NewTempFile();
    PictureRef a{}, b{}, c{};
    SetPictureFile(&a, file.c_str(), 0, 1);
    EXPECT_TRUE(a.flags & kPictureOwnTempFile);
    CopyPictureRef(&a, &b);
    CopyPictureRef(&b, &c);
    EXPECT_STREQ(c.path, file.c_str());

    ReleasePictureFile(&b);
    // A second release of the same reference gives back nothing more.
    ReleasePictureFile(&b);
    ReleasePictureFile(&a);
    EXPECT_EQ(FileExists(file.c_str()), 1) << "c still holds the file";
    ReleasePictureFile(&c);
    EXPECT_EQ(FileExists(file.c_str()), 0);
    EXPECT_EQ(temp.PictureFiles(), 0);
}

TEST_F(PictureFiles, BindingToAnotherFileGivesBackTheOldOne) {
    const std::string first = NewTempFile(), second = NewTempFile();
    PictureRef picture{};
    SetPictureFile(&picture, first.c_str(), 0, 1);
    // Bound again to the file it names: the file stays.
    SetPictureFile(&picture, picture.path, 0, 1);
    EXPECT_EQ(FileExists(first.c_str()), 1);

    EXPECT_EQ(SetPictureFile(&picture, second.c_str(), 40, 1), 40u);
    EXPECT_EQ(picture.embeddedOffset, 40u);
    EXPECT_EQ(FileExists(first.c_str()), 0);

    // A file of the user's (not temporary) is never deleted by its references.
    const std::string own = temp.host() + "/mine.bmp";
    std::ofstream(own) << "BM";
    std::string device = own;
    for (char& ch : device) ch = ch == '/' ? '\\' : ch;
    SetPictureFile(&picture, device.c_str(), 0, 0);
    EXPECT_EQ(FileExists(second.c_str()), 0);
    EXPECT_FALSE(picture.flags & kPictureOwnTempFile);
    PictureRef copy{};
    CopyPictureRef(&picture, &copy);
    ReleasePictureFile(&copy);
    ReleasePictureFile(&picture);
    EXPECT_TRUE(std::filesystem::exists(own));
}

TEST_F(PictureFiles, ReleasedEntriesAreReusedAndNamesCompareIgnoringCase) {
    const std::string file = NewTempFile();
    EXPECT_EQ(AddTempPictureFile(file.c_str()), 1);
    const int entry = FindTempPictureFile(file.c_str());
    ASSERT_GE(entry, 0);
    std::string upper = file;
    for (char& ch : upper) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(FindTempPictureFile(upper.c_str()), entry);
    ReleaseTempPictureFile(file.c_str());
    EXPECT_EQ(FileExists(file.c_str()), 0);
    // A name not in the table is left alone.
    const std::string other = NewTempFile();
    ReleaseTempPictureFile(other.c_str());
    EXPECT_EQ(FileExists(other.c_str()), 1);
    // A free entry takes the next file: the table does not grow.
    EXPECT_EQ(AddTempPictureFile(other.c_str()), 1);
    EXPECT_LE(FindTempPictureFile(other.c_str()), entry);
    ReleaseTempPictureFile(other.c_str());
    EXPECT_EQ(temp.PictureFiles(), 0);
}

}  // namespace
