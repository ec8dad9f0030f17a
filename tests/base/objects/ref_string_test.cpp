/*
 * Checks a string class whose copies share one counted buffer until one of them is changed. The
 * tests cover sharing, exact buffer sizes, editing, splitting, searching, comparing and loading
 * from a resource file. Two conditions come back throughout: an argument may point into the string
 * being changed, and a string may have no buffer at all after memory was refused. In the second
 * case reads must still give empty results, and a change must leave the strings that shared the
 * buffer untouched.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "base/memory/allocator.h"
#include "base/objects/ref_string.h"
#include "base/resources/resource_file.h"
#include "resources/resource_ids.h"
#include "tests/support/file_images.h"
#include "tests/support/host_folder.h"
#include "wince/api/memory_testing.h"

namespace {

// Shorthand for the checks; it gives null, not "", for a string without a buffer.
const char* Text(const RefString& s) { return GetRefStringText(&s); }

// Runs body with the heap refusing every new request.
template <typename Body>
void WithMemoryRefused(Body body) {
    // Setting the limit to the current use makes any further request fail. A fatal assertion
    // inside body only leaves body, so the limit is still lifted afterwards.
    SetLocalHeapLimit(GetLocalHeapBytesInUse());
    body();
    SetLocalHeapLimit(SIZE_MAX);
}

}  // namespace

TEST(RefString, CopiesShareUntilOneChanges) {
    RefString first("shared");
    RefString copy(first);
    EXPECT_EQ(first.buffer, copy.buffer);
    // Both strings point at one buffer but keep serials of their own, since the serial belongs to
    // the string object and not to the text.
    EXPECT_EQ(first.buffer->references, 2);
    EXPECT_NE(first.serial, copy.serial);

    // The append has to give copy its own buffer first, which brings both counts back to 1.
    AppendRefStringText(&copy, "!");
    EXPECT_STREQ(Text(first), "shared");
    EXPECT_STREQ(Text(copy), "shared!");
    EXPECT_EQ(first.buffer->references, 1);
    EXPECT_EQ(copy.buffer->references, 1);

    RefString other(first);
    // The 6 is not the number of changes: 's' occurs once in this text of six characters.
    EXPECT_EQ(ReplaceRefStringChar(&other, 's', 'S'), 6u);
    EXPECT_STREQ(Text(other), "Shared");
    EXPECT_STREQ(Text(first), "shared");

    // Releasing the old buffer before taking the new one would free the only reference here; the
    // count must end at 1.
    first = first;  // assigning a string to itself
    AssignRefString(&first, &first);
    EXPECT_STREQ(Text(first), "shared");
    EXPECT_EQ(first.buffer->references, 1);
}

TEST(RefString, BuffersGrowToExactlyTheCapacityAskedFor) {
    // Raw storage needs the alignment of the class, and because no destructor runs for it,
    // DestroyRefString has to be called by hand.
    alignas(RefString) unsigned char storage[sizeof(RefString)];
    RefString* s = InitRefStringCapacity(storage, 40);
    EXPECT_EQ(s->buffer->capacity, 40u);
    EXPECT_STREQ(GetRefStringText(s), "");
    // The guard byte stands directly behind the capacity, at index 40 for 40 bytes, and has to
    // move to index 100 when the buffer grows.
    EXPECT_EQ(static_cast<uint8_t>(s->buffer->text[40]), kStringGuardByte);
    SetRefStringText(s, "abc");
    // A shorter text reuses the buffer, which does not shrink.
    EXPECT_EQ(s->buffer->capacity, 40u);
    EXPECT_EQ(ReserveRefString(s, 100), 1);
    EXPECT_EQ(s->buffer->capacity, 100u);
    EXPECT_EQ(static_cast<uint8_t>(s->buffer->text[100]), kStringGuardByte);
    EXPECT_STREQ(GetRefStringText(s), "abc");
    DestroyRefString(s);

    RefString grown;
    AppendRefStringText(&grown, "abcd");
    // Capacity includes the terminator: four characters need 5 bytes, and one more makes it 6.
    EXPECT_EQ(grown.buffer->capacity, 5u);
    AppendRefStringChar(&grown, 'e');
    EXPECT_EQ(grown.buffer->capacity, 6u);
    EXPECT_STREQ(Text(grown), "abcde");
}

TEST(RefString, EditsInsideTheText) {
    struct Case {
        const char* text;
        int32_t position;
        const char* inserted;
        const char* expected;
    };
    // A position behind the end appends, so 10 in "abc" gives "abcXY".
    const Case inserts[] = {
        {"abc", 10, "XY", "abcXY"},
        {"abc", 1, "XY", "aXYbc"},
        {"abc", 0, "", "abc"},
        {"", 0, "XY", "XY"},
    };
    for (const Case& k : inserts) {
        RefString s(k.text);
        InsertIntoRefString(&s, k.position, k.inserted);
        EXPECT_STREQ(Text(s), k.expected);
    }
    struct Erase {
        int32_t position, count;
        const char* expected;
    };
    // A range has to lie wholly inside the text. {4, 3} would end at 7 in a text of 6, so nothing
    // is erased instead of the last two characters.
    const Erase erases[] = {{2, 3, "abf"}, {4, 3, "abcdef"}, {-1, 2, "abcdef"}, {0, 0, "abcdef"}, {0, 6, ""}};
    for (const Erase& k : erases) {
        RefString s("abcdef");
        EraseRefStringRange(&s, k.position, k.count);
        EXPECT_STREQ(Text(s), k.expected) << k.position << "," << k.count;
    }
    RefString padded(" \tab \n");
    TrimRefString(&padded);
    EXPECT_STREQ(Text(padded), "ab");
    RefString blanks("   ");
    TrimRefStringEnd(&blanks);
    EXPECT_STREQ(Text(blanks), "");

    RefString cut("abcdef");
    CutRefStringEnd(&cut, 2);
    EXPECT_STREQ(Text(cut), "abcd");
    // Cutting more than the four characters present changes nothing; it does not empty the string.
    CutRefStringEnd(&cut, 9);
    TruncateRefString(&cut, 10);  // beyond the text: nothing
    EXPECT_STREQ(Text(cut), "abcd");
    SetRefStringAt(&cut, 1, 'B');
    // Index 4 is the terminator. Overwriting it would leave the text without an end, so the write
    // is ignored, and reads out of range give 0.
    SetRefStringAt(&cut, 4, 'X');
    SetRefStringAt(&cut, -1, 'X');
    EXPECT_STREQ(Text(cut), "aBcd");
    EXPECT_EQ(GetRefStringAt(&cut, 3), 'd');
    EXPECT_EQ(GetRefStringAt(&cut, 4), 0);
    EXPECT_EQ(GetRefStringAt(&cut, 400), 0);
    EXPECT_EQ(GetRefStringAt(&cut, -1), 0);
}

TEST(RefString, TextsFromTheStringItself) {
    // The source here lies in the buffer being changed. Growing may replace that buffer, so the
    // source text must be kept until it has been copied.
    RefString s("abc");
    AppendRefString(&s, &s);
    EXPECT_STREQ(Text(s), "abcabc");
    AppendRefStringText(&s, GetRefStringText(&s) + 3);
    EXPECT_STREQ(Text(s), "abcabcabc");
    // Offset 6 of "abcabcabc" is the last "abc"; placed after the first 'a' it gives
    // "aabcbcabcabc". Shifting the tail first would alter the source.
    InsertIntoRefString(&s, 1, GetRefStringText(&s) + 6);
    EXPECT_STREQ(Text(s), "aabcbcabcabc");
    SetRefStringText(&s, GetRefStringText(&s) + 9);
    EXPECT_STREQ(Text(s), "abc");
    CopyRefStringRange(&s, &s, 1, 1);
    EXPECT_STREQ(Text(s), "b");
}

TEST(RefString, SplitsListsItemByItem) {
    struct Case {
        const char* text;
        uint8_t separator;
        const char* item;
        const char* rest;
    };
    // A given separator stays at the end of the item, as in "ab,". Separator 0 splits at a blank,
    // which is dropped from both parts.
    const Case cases[] = {
        {"ab,cd", ',', "ab,", "cd"},
        {"ab cd", 0, "ab", "cd"},
        {"abc", ',', "abc", ""},
        {"", ',', "", ""},
    };
    for (const Case& k : cases) {
        RefString kept(k.text), taken(k.text), item("old");
        // The last argument decides whether the item is taken out of the list: 0 leaves the list
        // whole, 1 leaves the rest.
        SplitRefString(&kept, &item, k.separator, 0);
        EXPECT_STREQ(Text(item), k.item);
        EXPECT_STREQ(Text(kept), k.text);
        SplitRefString(&taken, &item, k.separator, 1);
        EXPECT_STREQ(Text(item), k.item);
        EXPECT_STREQ(Text(taken), k.rest);
    }
    RefString list("a/b/c"), item;
    std::string items;
    // The loop ends because each split removes its item; the last one has no separator and takes
    // all that remains.
    while (!IsRefStringEmpty(&list)) {
        SplitRefString(&list, &item, '/', 1);
        items += std::string(Text(item)) + "|";
    }
    EXPECT_EQ(items, "a/|b/|c|");
}

TEST(RefString, ExtractsAndSearches) {
    const RefString s("a/b/c/");
    RefString part;
    CopyRefStringFrom(&s, &part, 2);
    EXPECT_STREQ(Text(part), "b/c/");
    EXPECT_NE(part.buffer, s.buffer);
    // The text has 6 characters, so a start at 7 gives an empty result. Counts that are too large
    // are cut to what is there.
    CopyRefStringFrom(&s, &part, 7);
    EXPECT_STREQ(Text(part), "");
    CopyRefStringRange(&s, &part, 4, 10);
    EXPECT_STREQ(Text(part), "c/");
    CopyRefStringLeft(&s, &part, 3);
    EXPECT_STREQ(Text(part), "a/b");
    CopyRefStringRight(&s, &part, 2);
    EXPECT_STREQ(Text(part), "c/");
    CopyRefStringRight(&s, &part, 20);
    EXPECT_STREQ(Text(part), "a/b/c/");
    ConcatTextRefString(&part, "x:", &s);
    EXPECT_STREQ(Text(part), "x:a/b/c/");

    // Counted from the end: the last slash is at 5, the second to last at 3.
    EXPECT_EQ(FindRefStringLastCharNth(&s, '/', 2), 3);
    EXPECT_EQ(FindRefStringLastChar(&s, '/'), 5);
    EXPECT_EQ(FindRefStringCharNth(&s, '/', 3), 5);
    EXPECT_EQ(FindRefStringCharNth(&s, '/', 4), -1);
    EXPECT_EQ(FindRefStringChar(&s, 'b'), 2);
    EXPECT_EQ(FindRefStringText(&s, "b/c"), 2);
    EXPECT_EQ(FindRefStringText(&s, "x"), -1);
}

TEST(RefString, Comparisons) {
    RefString s("Word"), same("Word"), lower("word");
    EXPECT_EQ(EqualRefStrings(&s, &same), 1);
    EXPECT_EQ(EqualRefStrings(&s, &lower), 0);
    EXPECT_EQ(EqualRefStringsNoCase(&s, &lower), 1);
    EXPECT_EQ(NotEqualRefStringText(&s, GetRefStringText(&s)), 0);
    EXPECT_EQ(NotEqualRefStringText(&s, "other"), 1);
    EXPECT_LT(CompareRefStringText(&s, "Wore"), 0);
    // Bytes compare as unsigned: 'd' is 0x64 and below 0xE4, whereas a signed char would make 0xE4
    // negative and turn the order round.
    EXPECT_LT(CompareRefStringText(&s, "Wor\xE4"), 0);
    EXPECT_EQ(EqualRefStringText(&s, nullptr), 0);
}

TEST(RefString, WithoutMemoryAStringReadsAsEmpty) {
    RefString kept("kept");
    WithMemoryRefused([&] {
        RefString none;
        EXPECT_EQ(none.buffer, nullptr);
        EXPECT_EQ(GetRefStringText(&none), nullptr);
        EXPECT_EQ(GetRefStringLength(&none), 0u);
        EXPECT_EQ(IsRefStringEmpty(&none), 1);
        EXPECT_STREQ(GetRefStringBuffer(&none), "");
        // A string without a buffer equals a null text but not "", although the ordering
        // comparison below treats "" as equal.
        EXPECT_EQ(EqualRefStringText(&none, nullptr), 1);
        EXPECT_EQ(EqualRefStringText(&none, ""), 0);
        EXPECT_EQ(CompareRefStringText(&none, ""), 0);
        EXPECT_EQ(FindRefStringChar(&none, 'a'), -1);

        AppendRefStringText(&kept, " longer");
        EXPECT_STREQ(Text(kept), "kept");
        EXPECT_EQ(ReserveRefString(&kept, 100), 0);
        // Copying works without memory because it only shares the buffer; the change after it is
        // what needs a new one.
        RefString copy(kept);
        AppendRefStringChar(&copy, 'x');  // unsharing refused: no buffer
        EXPECT_EQ(copy.buffer, nullptr);
        EXPECT_STREQ(Text(kept), "kept");
    });
}

TEST(RefString, PiecesOfAStringWithoutBufferAreEmpty) {
    RefString shared("abc");
    RefString copy(shared);
    // Leaves copy without a buffer while memory is available again, so the pieces below can be
    // written normally.
    WithMemoryRefused([&] { AppendRefStringChar(&copy, 'x'); });
    ASSERT_EQ(copy.buffer, nullptr);
    EXPECT_EQ(GetRefStringAt(&copy, 0), 0);

    RefString piece("old");
    CopyRefStringFrom(&copy, &piece, 0);
    EXPECT_STREQ(Text(piece), "");
    // Filled again before each call, so an empty result proves that the old text was cleared.
    SetRefStringText(&piece, "old");
    CopyRefStringRight(&copy, &piece, 2);
    EXPECT_STREQ(Text(piece), "");
    SetRefStringText(&piece, "old");
    SplitRefString(&copy, &piece, ',', 1);
    EXPECT_STREQ(Text(piece), "");
    SplitRefString(&copy, &piece, 0, 1);
    EXPECT_STREQ(Text(piece), "");
}

TEST(RefString, LoadsResourceTexts) {
    std::ifstream in(std::string(QWK_PROGRAM_DIR) + "/../test-data/reader_fixture.uwr", std::ios::binary);
    const std::string image{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(image.empty());
    HostFolder folder;
    folder.write("qwk32.uwr", image);
    // Drops texts and the open file of earlier tests, which would otherwise answer in place of
    // this image.
    FlushResourceCaches();
    ASSERT_EQ(OpenResourceFile(DeviceFolderName(folder.path()).c_str(), "qwk32", 2, "335", kTextVersion), 1);

    RefString s("old");
    EXPECT_EQ(LoadRefStringResource(&s, 104), 1);
    EXPECT_STREQ(Text(s), "Twelve bytes");
    // An unknown number also empties the string, so the previous text cannot pass for the result.
    EXPECT_EQ(LoadRefStringResource(&s, 4242), 0);
    EXPECT_STREQ(Text(s), "");
    FlushResourceCaches();
}
