/*
 * Tests a store of named settings kept in a binary file, both through its get and set calls and by
 * checking the bytes of the file. A fresh file has 1506 bytes: a header, then at 98 a table of 32
 * section slots of 44 bytes. Key records follow; a section slot heads a chain of them, and freed
 * records hang on a list that starts at 94 in the header. The fixture sets the folders first and
 * names the files afterwards. Tests then mix store calls with raw reads or deliberate damage, and
 * some count stream opens to tell memory reads from file reads.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "base/files/file_stream.h"
#include "base/resources/resource_file.h"
#include "base/settings/profile_session.h"
#include "base/settings/profile_store.h"
#include "base/system/program_folders.h"
#include "resources/resource_ids.h"
#include "tests/support/file_images.h"
#include "tests/support/host_folder.h"
#include "tests/support/write_limit.h"

namespace {

// The buffer holds 79 characters and the terminator, so a value compared whole through this helper
// must be no longer. With the default fallback, "none" in a test means that the key was not found.
std::string Get(const char* section, const char* key, const char* fallback = "none") {
    char buffer[80];
    ProfileGetString(section, key, fallback, buffer, sizeof buffer);
    return buffer;
}

// Each test has its own program folder holding the settings files; names
// given by number come from the built English resource file.
class ProfileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Flushed here and again in TearDown, so that a test does not start from resources another
        // one opened.
        FlushResourceCaches();
        ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 2, "335", kTextVersion), 1);
        // Both folders are the same one here, so a template put into folder_ also counts as the
        // program's. They have to be set before SetProfileFileNames; a test that changes a folder
        // later calls it again.
        std::strcpy(TheProgramFolders()->programFolder, DeviceFolderName(folder_.path()).c_str());
        std::strcpy(TheProgramFolders()->settingsFolder, DeviceFolderName(folder_.path()).c_str());
        SetProfileFileNames();
    }
    void TearDown() override { FlushResourceCaches(); }

    // Reads the bytes straight from the host folder, past the store and its memory, and does not
    // add to StreamOpenCount.
    std::string File() const { return folder_.read("KDV.cfg"); }
    // Whether a save left its working copy behind.
    bool WorkingCopyLeft() const {
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
            if (entry.path().extension() == ".tmp") return true;
        }
        return false;
    }

    HostFolder folder_;
};

TEST_F(ProfileStoreTest, FreshStoreEqualsTheBuiltTemplateAndGrowsAtItsEnd) {
    // Reading is enough to create the file: it exists after this call although the key was missing
    // and the fallback came back.
    EXPECT_EQ(ProfileGetInt("Sec", "Key", 7), 7);
    const std::string fresh = File();
    ASSERT_EQ(fresh.size(), 1506u);
    std::ifstream in(std::string(QWK_PROGRAM_DIR) + "/KDV.cf0", std::ios::binary);
    EXPECT_EQ(fresh, std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_EQ(ProfileSetString("Sec", "Key", "12345678901234567890"), 1);
    const std::string f = File();
    // A record is 50 bytes of name, size and links, then the value area. Areas come in steps of
    // 16: 20 characters and the terminator need 21 bytes, which take 32, so the file ends at 1588.
    EXPECT_EQ(f.size(), 1506u + 50 + 32);
    EXPECT_EQ(std::string(f.c_str() + 1506), "Key");
    // The 16-bit field after the 40-byte name is the size of the value area, not the length of the
    // value.
    EXPECT_EQ(FileU16(f, 1506 + 40), 32u);
    EXPECT_EQ(FileU32(f, 98 + 40), 1506u);  // the section's first key
    // Section and key names are matched without regard to case.
    EXPECT_EQ(Get("SEC", "kEy"), "12345678901234567890");
}

TEST_F(ProfileStoreTest, MissingFileIsMadeFromItsTemplate) {
    ASSERT_EQ(ProfileSetString("General", "Colour", "blue"), 1);
    // With the settings file renamed to the template's name, the next read finds no KDV.cfg and
    // has to copy this one, including the key set above.
    std::filesystem::rename(folder_.host("KDV.cfg"), folder_.host("KDV.cf0"));
    EXPECT_EQ(Get("General", "Colour"), "blue");
    EXPECT_EQ(File(), folder_.read("KDV.cf0"));
}

TEST_F(ProfileStoreTest, ValueAreasAreKeptMovedAndReused) {
    ASSERT_EQ(ProfileSetString("S", "A", std::string(20, 'a').c_str()), 1);
    // 31 characters and the terminator fill the 32-byte area exactly, the longest value that can
    // stay in place.
    ASSERT_EQ(ProfileSetString("S", "A", std::string(31, 'b').c_str()), 1);
    EXPECT_EQ(File().size(), 1588u);  // rewritten in place
    // One character more needs 33 bytes, so the area becomes 48. The key moves to a new record at
    // 1588 and the record at 1506 is freed.
    ASSERT_EQ(ProfileSetString("S", "A", std::string(32, 'c').c_str()), 1);
    std::string f = File();
    ASSERT_EQ(f.size(), 1588u + 50 + 48);
    EXPECT_EQ(FileU16(f, 1588 + 40), 48u);
    EXPECT_EQ(FileU32(f, 94), 1506u);  // the old record heads the free list
    // Needs exactly the 32 bytes of the freed record, so B takes it over at 1506 and the free list
    // is empty again.
    ASSERT_EQ(ProfileSetString("S", "B", std::string(31, 'd').c_str()), 1);
    f = File();
    EXPECT_EQ(f.size(), 1686u);  // the free record was reused
    EXPECT_EQ(std::string(f.c_str() + 1506), "B");
    EXPECT_EQ(FileU32(f, 94), 0u);
    EXPECT_EQ(Get("S", "A"), std::string(32, 'c'));
    EXPECT_EQ(Get("S", "B"), std::string(31, 'd'));
}

TEST_F(ProfileStoreTest, IntegersAndDefaults) {
    ASSERT_EQ(ProfileSetString("S", "neg", "-5"), 1);
    ASSERT_EQ(ProfileSetString("S", "word", "x12"), 1);
    ASSERT_EQ(ProfileSetInt("S", "big", 4000000000u), 1);
    // A value that is there but negative or not a number reads as 0. The fallback stands only for
    // a key or section that is missing.
    EXPECT_EQ(ProfileGetInt("S", "neg", 9), 0);
    EXPECT_EQ(ProfileGetInt("S", "word", 9), 0);
    EXPECT_EQ(ProfileGetInt("S", "missing", 9), 9);
    EXPECT_EQ(ProfileGetInt("Nowhere", "big", 9), 9);
    EXPECT_EQ(Get("S", "big"), "4000000000");
    // The result is a signed 32-bit number, so a value above 2147483647 keeps its bits and has to
    // be cast back.
    EXPECT_EQ(static_cast<uint32_t>(ProfileGetInt("S", "big", 0)), 4000000000u);
    char small[4];
    // The result is the full length, 10, even though only three characters and the terminator fit
    // into the buffer.
    EXPECT_EQ(ProfileGetString("S", "big", "d", small, sizeof small), 10);
    EXPECT_STREQ(small, "400");
    // For a missing key the result is 0 although the fallback is still copied, cut to the buffer
    // in the same way. The result thus tells a missing key from a found value that is not empty.
    EXPECT_EQ(ProfileGetString("S", "missing", "dflt", small, sizeof small), 0);
    EXPECT_STREQ(small, "dfl");
}

TEST_F(ProfileStoreTest, NamesByResourceNumber) {
    ASSERT_EQ(ProfileSetInt(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyLegacyStrips), 3), 1);
    // The number is turned into its text before storing, so the same setting can be reached by
    // number or by literal name.
    EXPECT_EQ(Get("General", "LegacyStrips"), "3");
    EXPECT_NE(File().find("LegacyStrips"), std::string::npos);
    // A number without a text cannot name anything: nothing is written, and
    // the call says so.
    const std::string before = File();
    EXPECT_EQ(ProfileSetString(ProfileTextNumber(4242), "k", "v"), 0);
    EXPECT_EQ(File(), before);
    EXPECT_EQ(ProfileGetInt(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(4242), 5), 5);
    // A literal name longer than 39 characters is refused, and so is an empty
    // one, which would mark a free slot or record and never be found.
    EXPECT_EQ(ProfileSetString("S", std::string(40, 'k').c_str(), "v"), 0);
    EXPECT_EQ(ProfileSetString("", "k", "v"), 0);
    EXPECT_EQ(ProfileSetString("S", "", "v"), 0);
    EXPECT_EQ(File(), before);
}

TEST_F(ProfileStoreTest, ThirtyTwoSectionsAndSlotReuse) {
    // Fills the table, as 98 + 32 * 44 = 1506 is where the key records start. A further section
    // has no slot and must fail without changing the file.
    for (int i = 0; i < 32; ++i) ASSERT_EQ(ProfileSetInt(("S" + std::to_string(i)).c_str(), "k", i), 1) << i;
    const std::string full = File();
    EXPECT_EQ(ProfileSetInt("S32", "k", 1), 0);
    EXPECT_EQ(File(), full);
    // Deleting a section does not look at the value (this one has no end).
    const char unterminated[2] = {'x', 'y'};
    // A null key stands for the whole section: its slot and its key records become free.
    ASSERT_EQ(ProfileSetString("S5", nullptr, unterminated), 1);
    EXPECT_EQ(ProfileGetInt("S5", "k", -1), -1);
    ASSERT_EQ(ProfileSetInt("S32", "k", 32), 1);
    const std::string f = File();
    // Slot 5 starts at 98 + 5 * 44 = 318. The new section takes the freed slot and leaves the
    // others where they are.
    EXPECT_EQ(std::string(f.c_str() + 98 + 44 * 5), "S32");
    // The deleted section's key record was reused for the new key.
    EXPECT_EQ(f.size(), full.size());
    EXPECT_EQ(ProfileGetInt("S32", "k", -1), 32);
    EXPECT_EQ(ProfileGetInt("S31", "k", -1), 31);
}

TEST_F(ProfileStoreTest, DeletingKeysRelinksTheChain) {
    // A new key goes to the front of its section's chain, so this order of calls leaves c, b, a.
    for (const char* k : {"a", "b", "c"}) ASSERT_EQ(ProfileSetString("S", k, k), 1);
    ASSERT_EQ(ProfileSetString("S", "b", nullptr), 1);  // middle of the chain c, b, a
    EXPECT_EQ(Get("S", "b"), "none");
    EXPECT_EQ(Get("S", "a"), "a");
    // Removing the head has to move the section's first-key link on to a, or the section would
    // start at a freed record.
    ASSERT_EQ(ProfileSetString("S", "c", nullptr), 1);  // head
    EXPECT_EQ(Get("S", "a"), "a");
    // Deleting a key that is not there counts as success.
    ASSERT_EQ(ProfileSetString("S", "zz", nullptr), 1);  // nothing to delete
    ASSERT_EQ(ProfileSetString("S", "d", "d"), 1);
    EXPECT_EQ(Get("S", "d"), "d");
    EXPECT_EQ(Get("S", "a"), "a");
}

TEST_F(ProfileStoreTest, SettingsSurviveARestart) {
    // The statement runs in a child process, whose memory is not shared with this one. The values
    // read below can therefore only have come through the file.
    EXPECT_EXIT(
        {
            const bool ok = ProfileSetString("General", "Name", "Ada") && ProfileSetInt("General", "Zoom", 150);
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Get("General", "Name"), "Ada");
    EXPECT_EQ(ProfileGetInt("General", "Zoom", 0), 150);
}

TEST_F(ProfileStoreTest, TheUsersFileIsMadeFromTheProgramFoldersTemplate) {
    HostFolder program;
    std::ifstream in(std::string(QWK_PROGRAM_DIR) + "/KDV.cf0", std::ios::binary);
    std::string marked(std::istreambuf_iterator<char>(in), {});
    ASSERT_EQ(marked.size(), 1506u);
    // The changed byte tells this template from the built one, so equal files prove which of them
    // was copied.
    marked[70] = '#';  // in the padding of the notice
    program.write("KDV.cf0", marked);
    std::strcpy(TheProgramFolders()->programFolder, DeviceFolderName(program.path()).c_str());
    SetProfileFileNames();
    EXPECT_EQ(Get("S", "a"), "none");
    EXPECT_EQ(File(), marked);
    ASSERT_EQ(ProfileSetString("S", "a", "first"), 1);
    EXPECT_EQ(Get("S", "a"), "first");
    EXPECT_EQ(program.read("KDV.cf0"), marked);
    EXPECT_FALSE(std::filesystem::exists(program.host("KDV.cfg"))) << "the program folder is only read";
}

TEST_F(ProfileStoreTest, FailedWritesKeepThePreviousFile) {
    ASSERT_EQ(ProfileSetString("S", "a", "first"), 1);
    const std::string before = File();
    {
        // The file has 1572 bytes here, and b needs another 50 + 16 = 66. The limit is thus hit in
        // the middle of the save, after the copy, and the half-written working copy must be
        // removed.
        WriteLimit limit(before.size() + 20);  // the copy fits, a new record does not
        EXPECT_EQ(ProfileSetString("S", "b", "second value"), 0);
    }
    EXPECT_EQ(File(), before);
    EXPECT_FALSE(WorkingCopyLeft());
    {
        WriteLimit limit(100);  // no working copy possible
        EXPECT_EQ(ProfileSetString("S", "a", "third"), 0);
    }
    EXPECT_EQ(File(), before);
    EXPECT_FALSE(WorkingCopyLeft());
    EXPECT_EQ(Get("S", "a"), "first");
}

TEST_F(ProfileStoreTest, DamagedFilesAreNeitherTrustedNorChanged) {
    ASSERT_EQ(ProfileSetString("S", "a", "x"), 1);
    std::string looped = File();
    // Links are stored low byte first: 1506 is 0x05E2, so E2 goes to offset 42 of the record and
    // 05 to 43.
    looped[1506 + 42] = static_cast<char>(1506 & 0xFF);  // the key's next is itself
    looped[1506 + 43] = static_cast<char>(1506 >> 8);
    folder_.write("KDV.cfg", looped);
    // The search has to end although the chain runs in a circle; a walk that only stops at a zero
    // link would hang here.
    EXPECT_EQ(Get("S", "missing"), "none");
    std::string foreign = looped;
    foreign[86] = 2;  // unknown version
    folder_.write("KDV.cfg", foreign);
    EXPECT_EQ(Get("S", "a"), "none");
    // A file of an unknown version gives fallbacks on reading and refuses writing. Its bytes stay
    // as they are instead of being replaced by a fresh template.
    EXPECT_EQ(ProfileSetString("S", "a", "y"), 0);
    EXPECT_EQ(File(), foreign);
    std::string noTable = looped;
    std::memset(&noTable[90], 0, 4);  // section table inside the header
    folder_.write("KDV.cfg", noTable);
    EXPECT_EQ(ProfileSetString("S", "b", "y"), 0);
    EXPECT_EQ(File(), noTable);
}

TEST_F(ProfileStoreTest, DamagedLinksCannotReachOtherSections) {
    // Section T (slot 0, first key at 138) holds t; section S (slot 1, first
    // key at 182) the chain b -> a.
    ASSERT_EQ(ProfileSetString("T", "t", "t"), 1);
    ASSERT_EQ(ProfileSetString("S", "a", "a"), 1);
    ASSERT_EQ(ProfileSetString("S", "b", "b"), 1);
    const std::string good = File();
    // b was added last and so heads the chain: its next link leads to a, and it has no previous
    // record.
    const uint32_t b = FileU32(good, 182);
    ASSERT_EQ(std::string(good.c_str() + b), "b");
    // Each damage aims a write of the next call at T's first-key field.
    struct Case {
        const char* what;
        uint32_t at;
        uint32_t value;
        const char* key;
        const char* newValue;
    };
    // A record has its next link at 42 and its previous link at 46. Unlinking b writes into both
    // neighbours, so a next link of 92 or a previous link of 96 would put that write at 138.
    // Adding c in front of a supposed first key at 92 would set that record's previous link, again
    // at 138.
    const Case cases[] = {
        {"next link into the header", b + 42, 138 - 46, "b", nullptr},
        {"previous link of a chain head", b + 46, 138 - 42, "b", nullptr},
        {"section's first key into the header", 182, 138 - 46, "c", "c"},
    };
    for (const Case& c : cases) {
        std::string damaged = good;
        for (int i = 0; i < 4; ++i) damaged[c.at + i] = static_cast<char>(c.value >> (8 * i));
        folder_.write("KDV.cfg", damaged);
        // The result is left unchecked on purpose: the call may refuse or succeed, as long as
        // section T stays intact.
        ProfileSetString("S", c.key, c.newValue);
        EXPECT_EQ(Get("T", "t"), "t") << c.what;
        EXPECT_EQ(FileU32(File(), 138), FileU32(good, 138)) << c.what;
    }
}

TEST_F(ProfileStoreTest, AKeyCutShortByTheFileEndOverlapsNothing) {
    // a's record at 1506 holds 20 bytes in a 32-byte area; the file ends 4
    // bytes into that area.
    ASSERT_EQ(ProfileSetString("S", "a", std::string(19, 'a').c_str()), 1);
    ASSERT_EQ(File().size(), 1588u);
    // The value area runs from 1556 to 1588, so the cut keeps the name and links of a whole but
    // only 4 bytes of its area.
    folder_.write("KDV.cfg", File().substr(0, 1560));
    EXPECT_EQ(Get("S", "a"), "none");
    // A record appended at 1560 would lie inside the area that a's header still claims, so a must
    // not become readable again through b's bytes.
    ASSERT_EQ(ProfileSetString("S", "b", "b"), 1);
    EXPECT_EQ(Get("S", "a"), "none") << "the cut key must not read the new key's bytes";
    // This value fills 32 bytes. Written through the old record of a, it would run over whatever
    // now follows at 1560.
    ASSERT_EQ(ProfileSetString("S", "a", std::string(31, 'x').c_str()), 1);
    EXPECT_EQ(Get("S", "a"), std::string(31, 'x'));
    EXPECT_EQ(Get("S", "b"), "b");
    ASSERT_EQ(ProfileSetString("S", "c", "c"), 1);
    EXPECT_EQ(Get("S", "a"), std::string(31, 'x'));
    EXPECT_EQ(Get("S", "b"), "b");
    EXPECT_EQ(Get("S", "c"), "c");
}

TEST_F(ProfileStoreTest, LinksPastTheFileEndLeadNowhereOnceItGrows) {
    // Section S (slot 0) holds a at 1506, section T (slot 1) t at 1572; the
    // file ends at 1638, where the next new record goes.
    ASSERT_EQ(ProfileSetString("S", "a", "a"), 1);
    ASSERT_EQ(ProfileSetString("T", "t", "t"), 1);
    const std::string good = File();
    ASSERT_EQ(good.size(), 1638u);
    ASSERT_EQ(FileU32(good, 98 + 44 + 40), 1572u);
    struct Case {
        const char* what;
        uint32_t at;  // the link aimed at the file's end
        const char* section;
        const char* unreadable;  // the key the damage cuts off
    };
    const Case cases[] = {
        {"a section's first key", 98 + 40, "S", "a"},
        {"a key's next link", 1572 + 42, "T", "t"},
        {"the first free record", 94, "S", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string damaged = good;
        // 1638 is just past the last byte, where no record exists yet. The next record appended at
        // the old end would start exactly there, and a link left standing would suddenly lead to
        // it.
        for (int i = 0; i < 4; ++i) damaged[c.at + i] = static_cast<char>(1638 >> (8 * i));
        folder_.write("KDV.cfg", damaged);
        if (c.unreadable) {
            // A key whose own next link is bad is not read either, even though its name and value
            // are undamaged.
            EXPECT_EQ(Get(c.section, c.unreadable), "none");
        }
        // New keys grow the file over the place the damaged link names.
        ASSERT_EQ(ProfileSetString("S", "n", "new"), 1);
        ASSERT_EQ(ProfileSetString("T", "m", "more"), 1);
        EXPECT_EQ(Get("S", "n"), "new");
        EXPECT_EQ(Get("T", "m"), "more");
        // If T's damaged chain were still followed, it would reach the record of n, which belongs
        // to S.
        EXPECT_EQ(Get("T", "n"), "none");
        EXPECT_EQ(Get("S", "m"), "none");
        if (c.unreadable) {
            EXPECT_EQ(Get(c.section, c.unreadable), "none");
        }
    }
}

TEST_F(ProfileStoreTest, ARecordTwoLinksReachIsNeverWrittenThrough) {
    // t's record at 1506 heads section T and, damaged, also the free list.
    ASSERT_EQ(ProfileSetString("T", "t", "t"), 1);
    std::string damaged = File();
    for (int i = 0; i < 4; ++i) damaged[94 + i] = static_cast<char>(1506 >> (8 * i));
    folder_.write("KDV.cfg", damaged);
    // Taking the head of the free list at its word would overwrite t's record and leave S and T
    // sharing it.
    ASSERT_EQ(ProfileSetString("S", "s", "s"), 1);
    EXPECT_EQ(Get("S", "s"), "s");
    EXPECT_EQ(Get("T", "t"), "t");
    EXPECT_EQ(Get("T", "s"), "none");
    // The key must still be changeable after the damage, without the change showing up in S.
    ASSERT_EQ(ProfileSetString("T", "t", "u"), 1);
    EXPECT_EQ(Get("T", "t"), "u");
    EXPECT_EQ(Get("S", "s"), "s");
}

TEST_F(ProfileStoreTest, AFileThatCannotBeOpenedIsNotReplaced) {
    // The super-user can open a file without any rights set, so the failure this test needs would
    // not occur.
    if (geteuid() == 0) GTEST_SKIP() << "file rights do not bind the super-user";
    ASSERT_EQ(ProfileSetString("S", "a", "kept"), 1);
    const std::string before = File();
    // The file exists but cannot be opened, which must not be taken for a missing file, or a
    // template would replace the user's settings. The rights are given back below before the file
    // is compared.
    std::filesystem::permissions(folder_.host("KDV.cfg"), std::filesystem::perms::none);
    EXPECT_EQ(Get("S", "a"), "none");
    EXPECT_EQ(ProfileSetString("S", "b", "x"), 0);
    std::filesystem::permissions(folder_.host("KDV.cfg"), std::filesystem::perms::owner_all);
    EXPECT_EQ(File(), before);
}

TEST_F(ProfileStoreTest, OtherFilesOfTheSameFormat) {
    SelectProfileFile(nullptr, ".LBT", 0);
    ASSERT_EQ(ProfileSetString("List", "k", "v"), 1);
    // The ending alone selects another file in the settings folder, and its settings stay apart
    // from those under the other ending.
    EXPECT_TRUE(std::filesystem::exists(folder_.host("QWK.LBT")));
    EXPECT_FALSE(std::filesystem::exists(folder_.host("KDV.cfg")));
    SelectProfileFile(nullptr, ".cfg", 0);
    EXPECT_EQ(Get("List", "k"), "none");
    SelectProfileFile(nullptr, ".LBT", 0);
    EXPECT_EQ(Get("List", "k"), "v");
    SelectProfileFile(nullptr, nullptr, 0);
}

// Makes the settings file look written long ago, so that its stamp tells
// every later change apart.
void AgeFile(const std::string& path) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

TEST_F(ProfileStoreTest, ReadsComeFromMemoryUntilTheFileChanges) {
    ASSERT_EQ(ProfileSetString("S", "a", "one"), 1);
    const std::string first = File();
    ASSERT_EQ(ProfileSetString("S", "a", "two"), 1);
    AgeFile(folder_.host("KDV.cfg"));
    EXPECT_EQ(Get("S", "a"), "two");  // reads the aged file once
    const uint32_t opens = StreamOpenCount();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(Get("S", "a"), "two");
        // Misses are answered from memory as well, so asking for an absent key does not reopen the
        // file.
        EXPECT_EQ(ProfileGetInt("S", "missing", i), i);
    }
    EXPECT_EQ(StreamOpenCount(), opens);
    // Another copy of the program rewrites the file in place, same size.
    folder_.write("KDV.cfg", first);
    // The size is the same as before, so only the stamp can show the change. It differs from the
    // first one because the clock has moved on since then.
    AgeFile(folder_.host("KDV.cfg"));
    EXPECT_EQ(Get("S", "a"), "one");
    EXPECT_EQ(StreamOpenCount(), opens + 1);
}

TEST_F(ProfileStoreTest, BeforeTheFileIsNamedCallsTouchNoFile) {
    // Emptying the path in the store's own buffer puts it back into the state before
    // SetProfileFileNames.
    ProfilePath()[0] = '\0';
    const uint32_t opens = StreamOpenCount();
    EXPECT_EQ(ProfileGetInt("S", "a", 5), 5);
    EXPECT_EQ(ProfileSetString("S", "a", "x"), 0);
    EXPECT_EQ(StreamOpenCount(), opens);
    SetProfileFileNames();
    EXPECT_EQ(Get("S", "a"), "none");
}

TEST_F(ProfileStoreTest, SettingTheValueAKeyHoldsWritesNothing) {
    ASSERT_EQ(ProfileSetString("S", "a", "1"), 1);
    AgeFile(folder_.host("KDV.cfg"));
    EXPECT_EQ(Get("S", "a"), "1");  // reads the aged file once
    const uint32_t opens = StreamOpenCount();
    const std::string before = File();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ProfileSetString("S", "a", "1"), 1);
        // The number is compared as its text, so 1 equals the stored "1" and nothing is saved.
        EXPECT_EQ(ProfileSetInt("S", "a", 1), 1);
    }
    EXPECT_EQ(StreamOpenCount(), opens);
    EXPECT_EQ(File(), before);
    EXPECT_EQ(ProfileSetInt("S", "a", 2), 1);
    EXPECT_EQ(ProfileGetInt("S", "a", 0), 2);
}

TEST_F(ProfileStoreTest, ABatchOfSetsWritesTheFileOnce) {
    ASSERT_EQ(ProfileSetString("S", "old", "kept"), 1);
    // The new stamp forces the batch to read the file again, which is the first of the two opens
    // counted below.
    AgeFile(folder_.host("KDV.cfg"));
    const std::string before = File();
    const uint32_t opens = StreamOpenCount();
    BeginProfileBatch();
    for (uint32_t i = 0; i < 40; ++i) {
        const std::string key = "k" + std::to_string(i);
        ASSERT_EQ(ProfileSetInt("S", key.c_str(), i * 7), 1);
        // Reads inside a batch already see its changes, though the file does not have them yet.
        EXPECT_EQ(ProfileGetInt("S", key.c_str(), -1), static_cast<int32_t>(i * 7));
    }
    ASSERT_EQ(ProfileSetString("S", "old", nullptr), 1);
    EXPECT_EQ(File(), before);  // nothing written yet
    EXPECT_EQ(EndProfileBatch(), 1);
    EXPECT_EQ(StreamOpenCount() - opens, 2u);  // read the aged file, write the copy
    EXPECT_FALSE(WorkingCopyLeft());
    EXPECT_EXIT(
        {
            // A fresh process sees only what reached the file.
            bool ok = Get("S", "old") == "none";
            for (uint32_t i = 0; i < 40; ++i)
                ok = ok && ProfileGetInt("S", ("k" + std::to_string(i)).c_str(), -1) == static_cast<int32_t>(i * 7);
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ProfileStoreTest, AFailedBatchKeepsThePreviousFile) {
    ASSERT_EQ(ProfileSetString("S", "a", "first"), 1);
    const std::string before = File();
    BeginProfileBatch();
    // Batches nest: each begin needs its own end, and only the outermost end saves.
    BeginProfileBatch();
    EXPECT_EQ(ProfileSetString("S", "a", "second"), 1);
    EXPECT_EQ(ProfileSetString("S", "b", "new"), 1);
    EXPECT_EQ(EndProfileBatch(), 1);  // the inner end saves nothing
    {
        WriteLimit limit(100);  // no working copy possible
        EXPECT_EQ(EndProfileBatch(), 0);
    }
    EXPECT_EQ(File(), before);
    // The sets returned 1 inside the batch, but when the save fails their changes are dropped from
    // memory too, so reads agree with the file again.
    EXPECT_EQ(Get("S", "a"), "first");
    EXPECT_EQ(Get("S", "b"), "none");
}

}  // namespace
