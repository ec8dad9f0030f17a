/*
 * Exercises the document's object list: automatic and clashing names, name checks, sort orders,
 * and what destroying an object does to the page chains. The tests make objects from the
 * document's text pool with NewObject and hand them to AddObject, which lists them and fills in or
 * changes their names. Expected automatic names are built from the type-name list in the resource
 * file, so a global environment opens that file before any test runs.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "base/resources/resource_file.h"
#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "objects/editing/object_lifecycle.h"
#include "resources/resource_ids.h"
#include "tests/support/file_images.h"
#include "tests/support/test_document.h"

namespace {

// Object names come from the type-name list of the program's resource file.
class ProgramResources : public ::testing::Environment {
public:
    // The caches are flushed first so that names come from the file opened here and not from an
    // earlier load.
    void SetUp() override {
        FlushResourceCaches();
        ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 2, "335", kTextVersion), 1);
    }
    void TearDown() override { FlushResourceCaches(); }
};
// Registered during static initialisation, since googletest wants its environments before
// RUN_ALL_TESTS. The framework owns the object and deletes it, so nothing here may.
const auto* const programResources = ::testing::AddGlobalTestEnvironment(new ProgramResources);

// Makes an object that is not yet listed. Only the common DocObject head is allocated, whatever
// the kind, so fields of a particular kind do not exist behind it. The name is copied without a
// length check and must fit the field with its terminator.
DocObject* NewObject(Document* document, uint8_t kind, uint32_t flags = 0, const char* name = "") {
    auto* object = static_cast<DocObject*>(PoolAlloc(document->textPool, sizeof(DocObject)));
    object->kind = kind;
    object->flags = flags;
    // An inline object belongs to no page and gets -1; the others start on page 0.
    object->page = flags & kObjectInline ? -1 : 0;
    object->orderNumber = -1;
    std::strcpy(object->name, name);
    return object;
}

// The type name of a name class, as the resource list gives it.
std::string TypeName(int nameClass) {
    int32_t count = 0;
    char** names = static_cast<char**>(LoadResBlock(nullptr, kListObjectTypeNames, &count));
    // A list that did not load, or a class past its end, gives an empty string. The text is copied
    // before the list is freed, so the result does not point into it.
    std::string name = names && nameClass < count ? names[nameClass] : "";
    MemFree(names);
    return name;
}

}  // namespace

// Page frames (class 2) and inline frames (class 3) are counted apart: after three page frames the
// inline one is still number 1, not 4.
TEST(ObjectList, AutomaticNamesCountPerNameClass) {
    TestDocument doc;
    for (int i = 0; i < 3; ++i) ASSERT_EQ(AddObject(doc.get(), NewObject(doc.get(), kObjectTextFrame), 0), 1);
    DocObject* inlineFrame = NewObject(doc.get(), kObjectTextFrame, kObjectInline);
    AddObject(doc.get(), inlineFrame, 0);
    const std::string frame = TypeName(2);
    // With an empty type name the comparisons below would check the digits alone.
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(doc->objectList[0]->name, frame + "1");
    EXPECT_EQ(doc->objectList[2]->name, frame + "3");
    EXPECT_EQ(inlineFrame->name, TypeName(3) + "1");
    EXPECT_EQ(doc->objectList[2]->orderNumber, 2);
    EXPECT_EQ(AddObject(doc.get(), inlineFrame, 0), 0);  // already listed
    EXPECT_EQ(doc->objectCount, 4);
}

// A number after the first '.' of a listed name of the class sets the count.
TEST(ObjectList, NumbersAfterADotContinueTheCount) {
    const std::string frame = TypeName(2);
    std::string lower = frame;
    // The lower-case copy shows that a listed name is matched to its class whatever its case.
    for (char& c : lower) c = static_cast<char>(std::tolower(c));
    struct Case {
        std::vector<std::string> listed;
        std::string expected;
    };
    // A listed object of the kind raises the count by at least one, and a number after the dot can
    // raise it further but not lower it. In the second case ".5" takes the count to 5 and ".1" to
    // 6, so the next name gets 7. "Other.9" is not a name of the class, so its 9 is ignored and
    // the object counts one. The last case stops at 999999999, and the next name is one more.
    const Case cases[] = {
        {{frame + ".5"}, frame + "6"},
        {{frame + ".5", lower + ".1"}, frame + "7"},
        {{frame + ".5", frame + "9"}, frame + "7"},  // no '.': counts one
        {{"Other.9"}, frame + "2"},
        // A number too large to count on is taken as the largest one counted.
        {{frame + ".99999999999999999999"}, frame + "1000000000"},
    };
    for (const Case& c : cases) {
        TestDocument doc;
        for (const std::string& name : c.listed)
            AddObject(doc.get(), NewObject(doc.get(), kObjectTextFrame, 0, name.c_str()), 0);
        DocObject* next = NewObject(doc.get(), kObjectTextFrame);
        AddObject(doc.get(), next, 0);
        EXPECT_EQ(next->name, c.expected);
    }
}

TEST(ObjectList, ValidateNameIgnoresCaseAndSkipsItself) {
    TestDocument doc;
    DocObject* box = NewObject(doc.get(), kObjectRectangle, 0, "Box");
    DocObject* other = NewObject(doc.get(), kObjectRectangle, 0, "Other");
    AddObject(doc.get(), box, 0);
    AddObject(doc.get(), other, 0);
    struct Case {
        DocObject* object;
        const char* name;
        int result;
        uint32_t failureText;  // returned for the caller to show, never shown here
    };
    // "BOX" passes because the only object with that name is the one being named, while "other"
    // meets a different object.
    const Case cases[] = {{box, "BOX", 1, 0},
                          {box, "other", 0, kTextObjectNameInUse},
                          {box, "", 0, kTextObjectNameEmpty},
                          {other, "Fresh", 1, 0}};
    for (const Case& c : cases) {
        // Cleared each round, or the text of the failing empty name would still be there when
        // "Fresh" succeeds.
        uint32_t failureText = 0;
        EXPECT_EQ(ValidateObjectName(doc.get(), c.object, c.name, &failureText), c.result) << c.name;
        EXPECT_EQ(failureText, c.failureText) << c.name;
    }
    EXPECT_EQ(FindObjectByName(doc.get(), "oThEr"), other);
    EXPECT_EQ(RemoveObject(doc.get(), other), 1);
    // The first removal took the object off the list, so the second finds nothing to remove and
    // says so with 0.
    EXPECT_EQ(RemoveObject(doc.get(), other), 0);
    EXPECT_EQ(FindObjectByName(doc.get(), "Other"), nullptr);
}

// "box" meets "Box", becomes "box2", meets that as well and ends as "box3". Both clashes are found
// without regard to case, and the new object keeps its own spelling of the stem.
TEST(ObjectList, ClashingNamesGetTheNextFreeNumber) {
    TestDocument doc;
    AddObject(doc.get(), NewObject(doc.get(), kObjectRectangle, 0, "Box"), kAddObjectBulk);
    AddObject(doc.get(), NewObject(doc.get(), kObjectRectangle, 0, "box2"), kAddObjectBulk);
    DocObject* later = NewObject(doc.get(), kObjectRectangle, 0, "box");
    AddObject(doc.get(), later, 0);
    EXPECT_STREQ(later->name, "box3");
}

// A name without a number gets 2, as if the bare name were the first, and "Box0" goes to 2 as
// well. The twenty-digit case exceeds a signed 64-bit integer and must still come out exact.
TEST(ObjectList, BumpTrailingNumber) {
    struct Case {
        std::string in, out;
    };
    // The longest name the field can hold beside its terminator.
    const std::string full(kObjectNameSize - 1, 'n');
    const Case cases[] = {
        {"Box", "Box2"},
        {"Box2", "Box3"},
        {"Box9", "Box10"},
        {"Box0", "Box2"},
        {"7", "8"},
        {"Box099", "Box100"},
        {"Box12345678901234567890", "Box12345678901234567891"},
        // At the field's limit the name keeps its length: the stem gives way.
        {full, full.substr(0, full.size() - 1) + "2"},
        {full.substr(0, full.size() - 1) + "9", full.substr(0, full.size() - 2) + "10"},
    };
    for (const Case& c : cases) {
        char name[kObjectNameSize] = {};
        std::strcpy(name, c.in.c_str());
        EXPECT_EQ(BumpTrailingNumber(name), 1);
        EXPECT_EQ(std::string(name), c.out);
    }
    // Nothing but nines at full length: one more would need another digit and there is no stem to
    // shorten, so the call returns 0 and leaves the name untouched.
    char digits[kObjectNameSize];
    std::memset(digits, '9', kObjectNameSize - 1);
    digits[kObjectNameSize - 1] = 0;
    EXPECT_EQ(BumpTrailingNumber(digits), 0);
    EXPECT_EQ(std::string(digits), std::string(kObjectNameSize - 1, '9'));
}

// Many objects with one name at the field's limit all end up unique, and the
// renaming ends.
TEST(ObjectList, UniqueNamesAtTheLengthLimit) {
    TestDocument doc;
    const std::string full(kObjectNameSize - 1, 'x');
    // Twelve objects push the numbers past 9, so the stem has to give up a second character on the
    // way.
    for (int i = 0; i < 12; ++i) AddObject(doc.get(), NewObject(doc.get(), kObjectPicture, 0, full.c_str()), 0);
    for (int i = 0; i < doc->objectCount; ++i) {
        EXPECT_EQ(std::strlen(doc->objectList[i]->name), full.size());
        for (int j = i + 1; j < doc->objectCount; ++j)
            EXPECT_STRCASENE(doc->objectList[i]->name, doc->objectList[j]->name);
    }
}

TEST(ObjectList, SortOrders) {
    TestDocument doc;
    DocObject* a = NewObject(doc.get(), kObjectLine);
    DocObject* b = NewObject(doc.get(), kObjectLine);
    // The objects are added in the opposite order to their numbers, so the sort has to swap them.
    a->orderNumber = 5;
    b->orderNumber = 2;
    AddObject(doc.get(), a, kAddObjectBulk);
    AddObject(doc.get(), b, kAddObjectBulk);
    SortObjects(doc.get());
    EXPECT_EQ(doc->objectList[0], b);
    EXPECT_EQ(doc->objectsSorted, 1);

    SetObjectPositionTolerance(100);
    // The rows are 60 apart, under the tolerance of 100, so x decides and a (50) comes after b
    // (10). At y 1100 the distance is exactly 100, which already makes two rows.
    a->y = 1000, a->x = 50, b->y = 1060, b->x = 10;
    EXPECT_GT(CompareObjectPositions(&a, &b), 0);  // one row: by x
    b->y = 1100;
    EXPECT_LT(CompareObjectPositions(&a, &b), 0);  // by y
    b->page = a->page + 1;
    EXPECT_GT(CompareObjectPositions(&b, &a), 0);  // pages first
}

namespace {

// A rectangle followed by an ellipse in one page chain, both listed.
DocObject* ListedChainOfTwo(Document* document) {
    DocObject* first = NewObject(document, kObjectRectangle);
    DocObject* second = NewObject(document, kObjectEllipse);
    AddObject(document, first, 0);
    AddObject(document, second, 0);
    // Listing does not join the page chain, so both links are set here by hand; the tests look at
    // what destruction does to them.
    first->next = second;
    second->previous = first;
    return first;
}

}  // namespace

TEST(ObjectList, ClearingAPageListDestroysItsChain) {
    TestDocument doc;
    DocObject* first = ListedChainOfTwo(doc.get());
    PageObjectList entry{};
    entry.objects = first;
    // Both objects leave the document's list, not just the head that the entry points to.
    EXPECT_EQ(ClearPageObjectList(doc.get(), &entry), 1);
    EXPECT_EQ(entry.objects, nullptr);
    EXPECT_EQ(doc->objectCount, 0);
}

// The page list holds the head of each page's chain; an object whose page
// index lies past the list (a damaged record) leaves every entry alone.
TEST(ObjectList, DestroyingAnObjectUnhooksItFromItsOwnPageOnly) {
    TestDocument doc;
    TextFlow mainText{};
    // The flow claims one page while the array has two entries, so a write past the page list
    // lands in memory the test can inspect.
    mainText.pageCount = 1;
    PageObjectList pages[2] = {};
    doc->mainFlow = &mainText;
    doc->pages = pages;
    DocObject* head = ListedChainOfTwo(doc.get());
    DocObject* next = head->next;
    pages[0].objects = head;

    DestroyObject(doc.get(), head);
    EXPECT_EQ(pages[0].objects, next);
    EXPECT_EQ(next->previous, nullptr);

    // Page index 1 is now past the single page. The entry is set to the object by hand and must
    // still be set after the object is destroyed.
    next->page = 1;
    pages[0].objects = nullptr;
    pages[1].objects = next;
    DestroyObject(doc.get(), next);
    EXPECT_NE(pages[1].objects, nullptr) << "an entry past the page list was written";
    EXPECT_EQ(doc->objectCount, 0);
    // The document is declared first and so destroyed last, after the flow and the pages on the
    // stack are gone. It must not keep pointers to them.
    doc->pages = nullptr;
    doc->mainFlow = nullptr;
}
